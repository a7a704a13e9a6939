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
// freely and each has its own level; the mixing runs on SDL's audio thread. A worker thread opens
// the audio device and synthesises the clips while the window shows its first frames (asking a
// sound server for a device can take a tenth of a second); a sound asked for before the device
// and its clip are ready starts once they are, a looping one from the start of its loop.
class SdlMixerBackend final : public engine::AudioBackend {
public:
    static constexpr int kRate = 44100;

    // Sounds asked for wait until Open has found the device and made their clip.
    explicit SdlMixerBackend(std::vector<engine::ClipRecipe> clips);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Starts opening the audio device and making the clips on the worker; without a device (or
    // when SDL refuses) the game stays silent and says so once in the log. The video system must
    // be up already: SDL starts one system at a time, and the worker's audio start then meets
    // no other.
    void Open();
    // As Open, on the calling thread, for a build without threads (the browser's): returns once
    // the device is open and every clip is made.
    void OpenHere();

    void Play(int voice, const std::string& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

    // For the game's quit: every voice stops and the device is paused, and the destructor leaves
    // closing it to the end of the process. SDL's close lets the device play out two buffers
    // more (some 60 ms) after the sound has already been stopped.
    void LeaveDeviceToExit();

    // True once the device is open (false while it is being opened, and without a device).
    [[nodiscard]] bool open() const;

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };
    struct Waiting {
        std::string clip;
        bool loop = false;
        float gain = 0;
    };

    void Work(std::vector<engine::ClipRecipe> recipes);
    bool OpenDevice();
    static std::unique_ptr<Clip> Make(const engine::ClipRecipe& recipe, const std::atomic<bool>& stop);
    void Publish(const std::string& name, std::unique_ptr<Clip> clip);
    void Start(int voice, Clip& clip, bool loop, float gain);
    void EnsureChannels(int voice);
    static int MixVolume(float gain);

    mutable std::mutex mutex_;
    // All under mutex_: the device's state, the clips made so far, and the voices waiting.
    bool open_ = false;
    bool failed_ = false;  // no device: nothing will ever play
    bool made_ = false;    // every clip that can be made is
    bool leaveToExit_ = false;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::map<int, Waiting> waiting_;  // voices asked for before their clip was ready
    std::map<int, int> volumes_;      // the last volume set on each channel
    int channels_ = 0;
    // Set on shutdown: a game that quits while its clips are still being made does not wait for them.
    std::atomic<bool> stopping_{false};
    std::vector<engine::ClipRecipe> recipes_;  // until Open hands them to the worker
    std::thread worker_;
    bool openedHere_ = false;
};

}  // namespace platform
