#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "platform/audio/SoundSynth.h"
#include "platform/sdl/SdlSubsystems.h"

namespace platform {
namespace {

constexpr int kMaxVolume = 128;  // a voice's full level; the mix divides by it
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

std::atomic<int> running{0};

int VolumeOf(float gain) { return std::clamp(static_cast<int>(std::lround(gain * kMaxVolume)), 0, kMaxVolume); }

std::uint32_t OpenSdlDevice(const SDL_AudioSpec& want, std::string& problem) {
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device plays, the mix stays 16-bit stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) problem = SDL_GetError();
    return device;
}

}  // namespace

struct SdlAudioBackend::Shared {
    struct Clip {
        std::vector<std::int16_t> samples;  // mono: both channels play the same
    };
    struct Voice {
        const Clip* clip = nullptr;  // null when silent
        std::size_t position = 0;
        bool loop = false;
        int volume = 0;
    };
    struct Waiting {
        std::string clip;
        bool loop = false;
        float gain = 0;
    };

    std::vector<engine::ClipRecipe> recipes;  // until the worker makes them
    DeviceOpener opener;
    // Set on shutdown: a game that quits while its clips are still being made does not wait for them.
    std::atomic<bool> stopping{false};
    // Left to the process's end: the worker and the device touch nothing of the game's any more.
    std::atomic<bool> left{false};

    std::mutex mutex;
    // All under mutex: the device's state, the clips made so far, the voices and those waiting.
    bool open = false;
    bool failed = false;  // no device: nothing will ever play
    bool made = false;    // every clip that can be made is
    std::uint32_t device = 0;
    std::map<std::string, std::unique_ptr<Clip>> clips;
    std::map<int, Waiting> waiting;  // voices asked for before their clip was ready
    std::vector<Voice> voices;
    std::vector<std::int32_t> sums;  // the mix of one buffer, kept between buffers

    void Work();
    bool OpenDevice();
    void MakeClips();
    void Publish(const std::string& name, std::unique_ptr<Clip> clip, const std::string& problem);
    void Start(int voice, const Clip& clip, bool loop, float gain);
    void Fill(std::int16_t* out, int frames);
    static void SDLCALL Callback(void* userdata, Uint8* stream, int bytes);
};

namespace {

// What a left backend shares stays until the process ends: its device, paused and never closed,
// still holds a pointer to it. Never destroyed, so the end of the process frees nothing under it.
void KeepForExit(std::shared_ptr<SdlAudioBackend::Shared> shared) {
    static auto* mutex = new std::mutex;
    static auto* kept = new std::vector<std::shared_ptr<SdlAudioBackend::Shared>>;
    std::lock_guard lock(*mutex);
    kept->push_back(std::move(shared));
}

std::unique_ptr<SdlAudioBackend::Shared::Clip> Make(const engine::ClipRecipe& recipe, const std::atomic<bool>& stop,
                                                    std::string& problem) {
    auto clip = std::make_unique<SdlAudioBackend::Shared::Clip>();
    try {
        std::vector<float> mono = SoundSynth::Render(recipe, SdlAudioBackend::kRate, &stop);
        if (stop) return nullptr;  // cut short: not the clip the recipe asks for
        clip->samples.resize(mono.size());
        for (std::size_t i = 0; i < mono.size(); ++i)
            clip->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
    } catch (const engine::SoundBankError& e) {
        problem = std::string("sound not made: ") + e.what();
        return nullptr;
    }
    return clip;
}

}  // namespace

void SdlAudioBackend::Shared::Work() {
    if (OpenDevice()) MakeClips();
}

bool SdlAudioBackend::Shared::OpenDevice() {
    std::string problem;
    {
        auto subsystems = SdlSubsystems::Lock();
        if (stopping) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) problem = SDL_GetError();
    }
    const bool started = problem.empty();
    std::uint32_t found = 0;
    if (started) {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kBufferFrames;
        want.callback = &Shared::Callback;
        want.userdata = this;
        found = opener ? opener(want, problem) : OpenSdlDevice(want, problem);
    }
    std::unique_lock lock(mutex);
    if (left) return false;  // the process is ending: a device found stays paused, for its end to close
    if (found == 0) {
        engine::Log::Warning("no sound: " + problem);
        failed = true;
        waiting.clear();
        lock.unlock();
        auto subsystems = SdlSubsystems::Lock();
        if (started && !left) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device = found;
    open = true;
    lock.unlock();
    SDL_PauseAudioDevice(found, 0);  // opened paused; the mix is silent until a clip is made
    return true;
}

void SdlAudioBackend::Shared::MakeClips() {
    // In the order of the bank: the music comes first, as the first frame starts it.
    for (const engine::ClipRecipe& recipe : recipes) {
        if (stopping) return;
        std::string problem;
        auto clip = Make(recipe, stopping, problem);
        if (clip || !problem.empty()) Publish(recipe.name, std::move(clip), problem);
    }
    // A sound that could not be made never will be: nothing waits for it.
    std::lock_guard lock(mutex);
    made = true;
    waiting.clear();
}

void SdlAudioBackend::Shared::Publish(const std::string& name, std::unique_ptr<Clip> clip, const std::string& problem) {
    std::lock_guard lock(mutex);
    if (left) return;
    if (!clip) {
        engine::Log::Warning(problem);
        return;
    }
    const Clip& made = *(clips[name] = std::move(clip));
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->second.clip != name) {
            ++it;
            continue;
        }
        Start(it->first, made, it->second.loop, it->second.gain);
        it = waiting.erase(it);
    }
}

void SdlAudioBackend::Shared::Start(int voice, const Clip& clip, bool loop, float gain) {
    if (voices.size() <= static_cast<std::size_t>(voice)) voices.resize(voice + 1);
    voices[voice] = {&clip, 0, loop, VolumeOf(gain)};
}

// Runs on SDL's audio thread, for one buffer of 16-bit stereo.
void SdlAudioBackend::Shared::Fill(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex);
    sums.assign(static_cast<std::size_t>(frames), 0);
    for (Voice& voice : voices) {
        for (std::size_t i = 0; i < sums.size() && voice.clip; ++i) {
            const std::vector<std::int16_t>& samples = voice.clip->samples;
            if (voice.position >= samples.size()) {
                if (!voice.loop || samples.empty()) {
                    voice.clip = nullptr;
                    break;
                }
                voice.position = 0;
            }
            sums[i] += samples[voice.position++] * voice.volume;
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const auto sample = static_cast<std::int16_t>(std::clamp(sums[i] / kMaxVolume, -32768, 32767));
        out[kChannels * i] = out[kChannels * i + 1] = sample;
    }
}

void SDLCALL SdlAudioBackend::Shared::Callback(void* userdata, Uint8* stream, int bytes) {
    static_cast<Shared*>(userdata)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(kChannels * sizeof(std::int16_t)));
}

SdlAudioBackend::SdlAudioBackend(std::vector<engine::ClipRecipe> clips, DeviceOpener opener)
    : shared_(std::make_shared<Shared>()) {
    shared_->recipes = std::move(clips);
    shared_->opener = std::move(opener);
}

namespace {

int SDLCALL RunWorker(void* data) {
    std::unique_ptr<std::shared_ptr<SdlAudioBackend::Shared>> shared(
        static_cast<std::shared_ptr<SdlAudioBackend::Shared>*>(data));
    (*shared)->Work();
    shared.reset();  // before the count: a test waiting for the workers finds it all gone
    --running;
    return 0;
}

}  // namespace

void SdlAudioBackend::Open() {
    if (worker_ || shared_->stopping) return;
    ++running;
    auto shared = std::make_unique<std::shared_ptr<Shared>>(shared_);
    worker_ = SDL_CreateThread(&RunWorker, "sound", shared.get());
    if (worker_) {
        (void)shared.release();  // the worker's now
        return;
    }
    --running;
    engine::Log::Warning(std::string("no sound: cannot start its thread: ") + SDL_GetError());
    std::lock_guard lock(shared_->mutex);
    shared_->failed = true;
    shared_->waiting.clear();
}

void SdlAudioBackend::OpenHere() {
    if (worker_ || shared_->stopping || openedHere_) return;
    openedHere_ = true;
    shared_->Work();
}

SdlAudioBackend::~SdlAudioBackend() {
    shared_->stopping = true;
    if (leftToExit_) {
        // The worker may still be inside SDL's search for a device: it ends on its own.
        if (worker_) SDL_DetachThread(worker_);
        return;
    }
    if (worker_) SDL_WaitThread(worker_, nullptr);
    std::uint32_t device = 0;
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->open) return;  // never opened, or a failed start already stopped SDL's audio
        shared_->open = false;
        shared_->voices.clear();
        device = shared_->device;
    }
    SDL_CloseAudioDevice(device);
    auto subsystems = SdlSubsystems::Lock();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::LeaveDeviceToExit() {
    if (leftToExit_) return;
    leftToExit_ = true;
    shared_->stopping = true;
    std::uint32_t device = 0;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->left = true;
        shared_->waiting.clear();
        shared_->voices.clear();  // the next buffer is silent
        device = shared_->device;
    }
    KeepForExit(shared_);
    // Paused under the device's own lock: the mixing is not called again once this returns.
    if (device != 0) SDL_PauseAudioDevice(device, 1);
}

bool SdlAudioBackend::open() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->open;
}

bool SdlAudioBackend::made() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->made;
}

int SdlAudioBackend::workersRunning() { return running; }

void SdlAudioBackend::Play(int voice, const std::string& clip, bool loop, float gain) {
    if (voice < 0) return;
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.failed || s.left) return;
    auto it = s.clips.find(clip);
    if (s.open && it != s.clips.end()) {
        s.Start(voice, *it->second, loop, gain);
        return;
    }
    if (s.made) return;
    // A voice plays one sound at a time: a newer one asked for on it replaces the one waiting.
    s.waiting[voice] = {clip, loop, gain};
    if (static_cast<std::size_t>(voice) < s.voices.size()) s.voices[voice].clip = nullptr;
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (voice < 0) return;
    std::lock_guard lock(shared_->mutex);
    if (auto it = shared_->waiting.find(voice); it != shared_->waiting.end()) it->second.gain = gain;
    if (static_cast<std::size_t>(voice) < shared_->voices.size()) shared_->voices[voice].volume = VolumeOf(gain);
}

void SdlAudioBackend::Stop(int voice) {
    if (voice < 0) return;
    std::lock_guard lock(shared_->mutex);
    shared_->waiting.erase(voice);
    if (static_cast<std::size_t>(voice) < shared_->voices.size()) shared_->voices[voice].clip = nullptr;
}

}  // namespace platform
