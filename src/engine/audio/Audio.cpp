/*
 * Keeps the state of each voice and tells an optional backend about changes. A voice id is an
 * index into the voice list, so slots are reused and never erased. Whether a sound still plays
 * follows from the model's own clock and the clip length, not from the backend. A mixer change
 * comes back through a callback that updates the voices of that group.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
Audio* installed = nullptr;
}  // namespace

Audio::Audio() {
    mixer_.Expose(kMusicGroup);
    mixer_.Expose(kEffectsGroup);
    // The callback holds this, which is sound because the class can't be copied or moved.
    mixer_.OnChange([this](const std::string& group) { Refresh(group); });
}

Audio& Audio::Current() {
    static Audio fallback;
    return installed ? *installed : fallback;
}

void Audio::Install(Audio* audio) {
    installed = audio;
}

void Audio::SetBackend(AudioBackend* backend) {
    backend_ = backend;
}

void Audio::DefineClip(const std::string& name, double seconds) {
    clips_[name] = seconds;
}

double Audio::ClipSeconds(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0 : it->second;
}

int Audio::OpenVoice() {
    // Reuse a closed slot, so relaunches within one process keep the voice count (and the
    // backend's channels) bounded.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].open) {
            // The whole slot is overwritten, so the new owner inherits no volume, clip or start
            // time from the last one.
            voices_[i] = Voice{kEffectsGroup, {}, 1, false, false, 0, true};
            return static_cast<int>(i);
        }
    voices_.push_back(Voice{kEffectsGroup, {}, 1, false, false, 0, true});
    return static_cast<int>(voices_.size() - 1);
}

// Stopping comes first so that the backend falls silent before the slot can be handed out again.
// An id out of range does nothing in either step.
void Audio::CloseVoice(int id) {
    Stop(id);
    if (id >= 0 && id < static_cast<int>(voices_.size())) voices_[id].open = false;
}

// Playing a busy voice restarts its clock and counts once more. The count also rises without a
// backend, but not for an id out of range.
void Audio::Play(int id, const std::string& clip, const std::string& group, bool loop) {
    if (id < 0 || id >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[id];
    v.clip = clip;
    v.group = group;
    v.loop = loop;
    v.started = true;
    v.startedAt = now_;
    ++playCounts_[clip];
    if (backend_) backend_->Play(id, clip, loop, Gain(v));
}

void Audio::Stop(int id) {
    if (id < 0 || id >= static_cast<int>(voices_.size()) || !voices_[id].started) return;
    voices_[id].started = false;
    if (backend_) backend_->Stop(id);
}

void Audio::SetVolume(int id, float volume) {
    if (id < 0 || id >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[id];
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    // A voice that isn't started only stores the volume; Play works out the gain afresh.
    if (backend_ && v.started) backend_->SetGain(id, Gain(v));
}

bool Audio::IsPlaying(int id) const {
    const Voice* v = voice(id);
    if (!v || !v->started) return false;
    // A 2.5 second clip started at 10 plays at 12.4 but no longer at 12.5. An undefined clip has
    // length 0, so it counts as playing only when looped.
    return v->loop || now_ - v->startedAt < ClipSeconds(v->clip);
}

float Audio::Level(int id) const {
    const Voice* v = voice(id);
    return v && IsPlaying(id) ? Gain(*v) : 0.0f;
}

const Audio::Voice* Audio::voice(int id) const {
    if (id < 0 || id >= static_cast<int>(voices_.size())) return nullptr;
    return &voices_[id];
}

void Audio::Reset() {
    // SetFloat changes values but adds or removes no entries, so the iteration stays valid. Each
    // change also passes through Refresh, which corrects voices still sounding.
    for (const auto& [name, decibels] : mixer_.parameters())
        if (decibels != 0) mixer_.SetFloat(name, 0);
    playCounts_.clear();
}

int Audio::PlayedCount(const std::string& clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

float Audio::Gain(const Voice& v) const {
    return v.volume * mixer_.Gain(v.group);
}

void Audio::Refresh(const std::string& group) {
    if (!backend_) return;
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].open && voices_[i].started && voices_[i].group == group)
            backend_->SetGain(static_cast<int>(i), Gain(voices_[i]));
}

// The previous model is saved before the new one replaces it, so nested scopes unwind correctly
// when they end in reverse order.
ScopedAudio::ScopedAudio(Audio& audio) : previous_(installed) {
    Audio::Install(&audio);
}

ScopedAudio::~ScopedAudio() {
    Audio::Install(previous_);
}

}  // namespace engine
