/*
 * Records each requested effect and remembers one current music name, passing both to a backend if
 * there is one. Group volumes are looked up when a sound is requested, and the record keeps the
 * value used then.
 */
#include "engine/audio/AudioModel.h"

#include <algorithm>

namespace engine {
namespace {
Audio* installed = nullptr;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Audio& Audio::Current() {
    static Audio fallback;
    return installed ? *installed : fallback;
}

void Audio::Install(Audio* audio) {
    installed = audio;
}

void Audio::Play(const std::string& name) {
    float volume = GroupVolume(kEffectsGroup);
    // Recorded before the backend is considered, so PlayedCount includes muted effects and works
    // with no backend.
    played_.push_back({name, kEffectsGroup, volume});
    // A muted group still counts as asked for, but makes no sound.
    if (backend_ && volume > 0) backend_->PlayEffect(name, volume);
}

void Audio::PlayMusic(const std::string& name) {
    music_ = name;
    if (backend_) backend_->PlayMusic(name, GroupVolume(kMusicGroup));
}

void Audio::StopMusic() {
    music_.clear();
    if (backend_) backend_->StopMusic();
}

void Audio::SetGroupVolume(const std::string& group, float volume) {
    volumes_[group] = Clamp01(volume);
    // Only music is adjusted while it sounds; a new effects volume applies from the next Play.
    if (backend_ && group == kMusicGroup) backend_->SetMusicVolume(volumes_[group]);
}

float Audio::GroupVolume(const std::string& group) const {
    auto it = volumes_.find(group);
    return it == volumes_.end() ? 1.0f : it->second;
}

int Audio::PlayedCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.name == name; }));
}

// Members are initialised before the body runs, so this saves the model that was installed before,
// or null for the fallback.
ScopedAudio::ScopedAudio(Audio& audio) : previous_(installed) {
    Audio::Install(&audio);
}

ScopedAudio::~ScopedAudio() {
    Audio::Install(previous_);
}

}  // namespace engine
