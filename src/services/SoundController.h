#pragma once
#include <memory>
#include <vector>

#include "core/Singleton.h"

namespace engine {
class AudioMixer;
class AudioSource;
class Sequence;
}  // namespace engine

namespace Scripts::Objects {
class BoolValue;
}

namespace Scripts::Controller {

// The game's audio: the start map's and the fight's music with a cross-fade between them, the
// effect sounds, and the two mixer groups that follow the music and effect settings.
class SoundController : public Singleton<SoundController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.SoundController";
    static constexpr float FADE_IN = 1.0f;   // seconds for the track coming up
    static constexpr float FADE_OUT = 0.3f;  // seconds for the track going away
    static constexpr float ON = 0.0f;        // dB
    static constexpr float OFF = -80.0f;     // dB

    engine::AudioMixer* mixer = nullptr;
    Objects::BoolValue* music = nullptr;
    Objects::BoolValue* soundEffects = nullptr;
    std::vector<engine::AudioSource*> fight;
    std::vector<engine::AudioSource*> fightExplosion;
    engine::AudioSource* tap = nullptr;
    engine::AudioSource* background = nullptr;
    engine::AudioSource* backgroundFight = nullptr;
    engine::AudioSource* windowOpen = nullptr;
    engine::AudioSource* windowClose = nullptr;
    std::vector<engine::AudioSource*> moneyDrop;
    std::shared_ptr<engine::Sequence> fadeSequence;

    void Awake() override;

    // Swaps the two music tracks: the one going away quickly, the one coming up slowly.
    void Fade();
    void switchMusic();
    void switchEffects();
    void PlayFight();
    void PlayFightExplosion();
    void PlayMoney();
    // A window sound replaces the tap of the button that opened or closed the window.
    void PlayWindowOpen();
    void PlayWindowClose();

private:
    void switchFloat(const char* groupName, const Objects::BoolValue* boolValue);
    static void PlayRand(const std::vector<engine::AudioSource*>& sources);
    void PlayInsteadOfTap(engine::AudioSource* source);
};

}  // namespace Scripts::Controller
