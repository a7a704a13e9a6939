#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

struct SDL_AudioSpec;
struct SDL_Thread;

namespace platform {

// Plays the game's sounds through SDL's own audio: the clips are synthesised by the game, so
// the backend mixes them itself, one voice per source, each with its own level, on SDL's audio
// thread. A worker thread opens the audio device and synthesises the clips while the window shows
// its first frames (asking for a device can take a tenth of a second, and without one longer); a
// sound asked for before the device and its clip are ready starts once they are, a looping one
// from the start of its loop.
class SdlAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kRate = 44100;

    // Opens a device for `want` (its callback and userdata included) and returns its id, or 0 with
    // `problem` set. SDL_OpenAudioDevice by default; a test passes its own to pull the mix.
    using DeviceOpener = std::function<std::uint32_t(const SDL_AudioSpec& want, std::string& problem)>;

    // Sounds asked for wait until Open has found the device and made their clip.
    explicit SdlAudioBackend(std::vector<engine::ClipRecipe> clips, DeviceOpener opener = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Starts opening the audio device and making the clips on the worker; without a device (or
    // when SDL refuses) the game stays silent and says so once in the log. The video system must
    // be up already.
    void Open();
    // As Open, on the calling thread, for a build without threads (the browser's): returns once
    // the device is open and every clip is made.
    void OpenHere();

    void Play(int voice, const std::string& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

    // For the game's quit: every voice stops, the device is paused and left for the end of the
    // process to close (SDL's close plays out two more buffers, some 60 ms, of a sound already
    // stopped), and nothing waits for a worker still looking for a device: it finishes on its
    // own and touches nothing of the game's once it does.
    void LeaveDeviceToExit();

    // True once the device is open (false while it is being opened, and without a device).
    [[nodiscard]] bool open() const;
    // True once every clip that can be made is (and sounds waiting for them have started).
    [[nodiscard]] bool made() const;
    // Workers of any backend still running (a test waits for a left one to end).
    [[nodiscard]] static int workersRunning();

    struct Shared;

private:
    // Shared with the worker and the device's callback: it outlives the backend while either
    // may still reach it.
    std::shared_ptr<Shared> shared_;
    // An SDL thread, not a std::thread: SDL frees what it keeps for a thread of its own (the
    // text of its last error) when that thread ends.
    SDL_Thread* worker_ = nullptr;
    bool leftToExit_ = false;
    bool openedHere_ = false;
};

}  // namespace platform
