/*
 * Stores each call in a map keyed by voice number; the first call for a voice, even SetGain or
 * Stop, creates its entry.
 */
#include "platform/audio/NullAudioBackend.h"

namespace platform {

void NullAudioBackend::Play(int voice, const std::string& clip, bool loop, float gain) {
    VoiceState& v = voices_[voice];
    v.clip = clip;
    v.loop = loop;
    v.gain = gain;
    v.started = true;
    ++v.plays;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    voices_[voice].gain = gain;
}

void NullAudioBackend::Stop(int voice) {
    voices_[voice].started = false;
}

}  // namespace platform
