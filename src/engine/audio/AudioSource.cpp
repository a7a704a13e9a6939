/*
 * Ties a component's life to one voice of the current audio model: opened in Awake, closed in
 * OnDestroy, with -1 meaning none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Awake() {
    voice_ = Audio::Current().OpenVoice();
    // A fresh voice starts at full volume, so a volume set before Awake has to be passed on here.
    Audio::Current().SetVolume(voice_, volume_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Audio::Current().CloseVoice(voice_);
    // The slot may go to another source, so the old id must not be used again.
    voice_ = -1;
}

void AudioSource::Play() {
    if (voice_ < 0) return;
    Audio::Current().Play(voice_, clip, group, loop);
}

void AudioSource::Stop() {
    Audio::Current().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return Audio::Current().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Current().SetVolume(voice_, volume_);
}

}  // namespace engine
