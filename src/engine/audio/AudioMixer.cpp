/*
 * Stores decibels by group name and converts them to a linear factor only when asked for a gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

void AudioMixer::Expose(const std::string& name) {
    // emplace leaves an existing entry alone, so exposing a name twice keeps its level.
    parameters_.emplace(name, 0.0f);
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second = decibels;
    // Called after the store, so a listener that asks for the gain gets the new one.
    if (changed_) changed_(name);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::Gain(const std::string& group) const {
    auto it = parameters_.find(group);
    return it == parameters_.end() ? 1.0f : DecibelsToGain(it->second);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -80 dB would still be 1/10000; the switch means off, so off it is.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

}  // namespace engine
