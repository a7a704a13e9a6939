#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// The mixer's exposed parameters: one attenuation in decibels per group of sources ("music",
// "effects"). 0 dB leaves a group as it is; -80 dB is as good as silent.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;

    // Makes a parameter known, at 0 dB.
    void Expose(const std::string& name);
    // False (and nothing changes) for a name that was never exposed.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    // The linear factor of a group: 10^(dB/20), exactly 0 at -80 dB or below. A group without
    // a parameter plays at full level.
    [[nodiscard]] float Gain(const std::string& group) const;
    [[nodiscard]] const std::map<std::string, float>& parameters() const { return parameters_; }

    // Told the group's name after every change (the audio model refreshes its voices).
    void OnChange(std::function<void(const std::string&)> changed) { changed_ = std::move(changed); }

    [[nodiscard]] static float DecibelsToGain(float decibels);

private:
    std::map<std::string, float> parameters_;
    std::function<void(const std::string&)> changed_;
};

}  // namespace engine
