#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace platform {

// The audio output of headless runs and CI: nothing is heard, but each voice's last instruction
// is kept (clip, loop, gain, started or stopped), so a script or a test reads what a speaker
// would be playing.
class NullAudioBackend final : public engine::AudioBackend {
public:
    struct VoiceState {
        std::string clip;
        bool loop = false;
        float gain = 0;
        bool started = false;
        int plays = 0;
    };

    void Play(int voice, const std::string& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

    [[nodiscard]] const std::map<int, VoiceState>& voices() const { return voices_; }

private:
    std::map<int, VoiceState> voices_;
};

}  // namespace platform
