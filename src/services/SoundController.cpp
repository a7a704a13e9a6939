/*
 * Cross-fades two music tracks, sets the level of two mixer groups from their settings, and plays
 * effects on pools of sources. Awake mutes backgroundFight and leaves background alone, and Fade
 * takes its direction from the volume of background, so with that track at full volume the first
 * call brings up the fight music.
 */
#include "services/SoundController.h"

#include "core/BoolValue.h"
#include "engine/Random.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Scripts::Controller {
namespace {

std::shared_ptr<engine::Tweener> FadeVolume(engine::AudioSource& source, float to, float seconds) {
    auto tween = engine::Tweens::To([&source] { return source.volume(); },
                                    [&source](float v) { source.SetVolume(v); }, to, seconds);
    // The tween's functions hold a reference to the source, so the tween is tied to the lifetime
    // of the source's game object.
    tween->SetTarget(source.gameObject().lifetime());
    return tween;
}

}  // namespace

void SoundController::Awake() {
    if (backgroundFight) backgroundFight->SetVolume(0);
}

void SoundController::Fade() {
    if (!background || !backgroundFight) return;
    // An earlier fade still running would write to the same two volumes as the new one.
    if (fadeSequence) fadeSequence->Kill();
    fadeSequence = engine::Sequence::Create();
    // Decided by the start map's music alone, so a call in the middle of a fade turns it back.
    const bool mapComesBack = background->volume() < 1;
    // With background at 1 it goes to 0 in 0.3 s while backgroundFight rises to 1 in 1 s; with
    // background at 0.4 the targets and times are swapped.
    fadeSequence->Append(
        FadeVolume(*background, mapComesBack ? 1.0f : 0.0f, mapComesBack ? FADE_IN : FADE_OUT));
    fadeSequence->Join(
        FadeVolume(*backgroundFight, mapComesBack ? 0.0f : 1.0f, mapComesBack ? FADE_OUT : FADE_IN));
    fadeSequence->SetTarget(gameObject().lifetime());
}

void SoundController::switchMusic() {
    switchFloat("music", music);
}

void SoundController::switchEffects() {
    switchFloat("effects", soundEffects);
}

void SoundController::switchFloat(const char* groupName, const Objects::BoolValue* boolValue) {
    if (!mixer || !boolValue) return;
    // Switching off is a change of level, not a stop: the group goes to -80 dB, and back to 0 dB
    // when switched on.
    mixer->SetFloat(groupName, boolValue->isActive() ? ON : OFF);
}

void SoundController::PlayFight() {
    PlayRand(fight);
}

void SoundController::PlayFightExplosion() {
    PlayRand(fightExplosion);
}

void SoundController::PlayMoney() {
    PlayRand(moneyDrop);
}

void SoundController::PlayRand(const std::vector<engine::AudioSource*>& sources) {
    std::vector<engine::AudioSource*> free;
    for (engine::AudioSource* source : sources)
        if (source && !source->isPlaying()) free.push_back(source);
    // Every source busy: this sound is dropped rather than cutting one that is still playing.
    if (free.empty()) return;
    // Relies on Range leaving out its upper bound: three idle sources need an index from 0 to 2.
    free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))]->Play();
}

void SoundController::PlayWindowOpen() {
    PlayInsteadOfTap(windowOpen);
}

void SoundController::PlayWindowClose() {
    PlayInsteadOfTap(windowClose);
}

void SoundController::PlayInsteadOfTap(engine::AudioSource* source) {
    if (source) source->Play();
    if (tap) tap->Stop();
}

}  // namespace Scripts::Controller
