#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

struct Mix_Chunk;

namespace platform {

// Plays the game's sounds through SDL2_mixer: one mixer channel per voice, so sources overlap
// freely and each has its own level; the mixing runs on SDL's audio thread. The clips are
// synthesised on a worker thread at start-up (the window opens meanwhile); a looping voice asked
// for before its clip is ready starts once it is, a short effect asked for then is skipped.
class SdlMixerBackend final : public engine::AudioBackend {
public:
    static constexpr int kRate = 44100;

    // Opens the audio device; without one (or when SDL refuses) the game stays silent and says
    // so once in the log.
    explicit SdlMixerBackend(std::vector<engine::ClipRecipe> clips);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Play(int voice, const std::string& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

    [[nodiscard]] bool open() const { return open_; }

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    struct Waiting {
        std::string clip;
        float gain = 0;
    };

    void Synthesise(std::vector<engine::ClipRecipe> clips);
    void Start(int voice, Clip& clip, bool loop, float gain);
    void EnsureChannels(int voice);
    static int MixVolume(float gain);

    bool open_ = false;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;  // filled by the worker, under mutex_
    bool ready_ = false;
    std::map<int, Waiting> waiting_;  // looping voices asked for before the clips were ready
    std::map<int, int> volumes_;      // the last volume set on each channel
    int channels_ = 0;
    // Set on shutdown: a game that quits while its clips are still being made does not wait for them.
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
