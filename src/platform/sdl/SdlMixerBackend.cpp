#include "platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/audio/SoundSynth.h"

namespace platform {

SdlMixerBackend::SdlMixerBackend(std::vector<engine::ClipRecipe> clips) : recipes_(std::move(clips)) {}

void SdlMixerBackend::Open() {
    if (worker_.joinable() || stopping_) return;
    worker_ = std::thread([this, clips = std::move(recipes_)]() mutable { Work(std::move(clips)); });
}

void SdlMixerBackend::OpenHere() {
    if (worker_.joinable() || stopping_ || openedHere_) return;
    openedHere_ = true;
    Work(std::move(recipes_));
}

SdlMixerBackend::~SdlMixerBackend() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    if (!open_ || leaveToExit_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::LeaveDeviceToExit() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    waiting_.clear();
    if (!open_) return;
    // Halted under the device's lock: the mixing no longer reads any clip once this returns.
    Mix_HaltChannel(-1);
    leaveToExit_ = true;
}

bool SdlMixerBackend::open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

void SdlMixerBackend::Work(std::vector<engine::ClipRecipe> recipes) {
    if (stopping_ || !OpenDevice()) return;
    // In the order of the bank: the music comes first, as the first frame starts it.
    for (const engine::ClipRecipe& recipe : recipes) {
        if (stopping_) return;
        if (auto clip = Make(recipe, stopping_)) Publish(recipe.name, std::move(clip));
    }
    // A sound that could not be made never will be: nothing waits for it.
    std::lock_guard lock(mutex_);
    made_ = true;
    waiting_.clear();
}

bool SdlMixerBackend::OpenDevice() {
    std::string problem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        // The exact format asked for, so the synthesised samples go to the device unconverted.
    } else if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard lock(mutex_);
    if (!problem.empty()) {
        engine::Log::Warning("no sound: " + problem);
        failed_ = true;
        waiting_.clear();
        return false;
    }
    open_ = true;
    return true;
}

std::unique_ptr<SdlMixerBackend::Clip> SdlMixerBackend::Make(const engine::ClipRecipe& recipe,
                                                             const std::atomic<bool>& stop) {
    auto clip = std::make_unique<Clip>();
    try {
        std::vector<float> mono = SoundSynth::Render(recipe, kRate, &stop);
        if (stop) return nullptr;  // cut short: not the clip the recipe asks for
        clip->samples.resize(mono.size() * 2);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            const auto s =
                static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
            clip->samples[2 * i] = clip->samples[2 * i + 1] = s;
        }
    } catch (const engine::SoundBankError& e) {
        engine::Log::Warning(std::string("sound not made: ") + e.what());
        return nullptr;
    }
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    return clip;
}

void SdlMixerBackend::Publish(const std::string& name, std::unique_ptr<Clip> clip) {
    std::lock_guard lock(mutex_);
    Clip& made = *(clips_[name] = std::move(clip));
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.clip != name) {
            ++it;
            continue;
        }
        Start(it->first, made, it->second.loop, it->second.gain);
        it = waiting_.erase(it);
    }
}

int SdlMixerBackend::MixVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void SdlMixerBackend::EnsureChannels(int voice) {
    if (voice < channels_) return;
    channels_ = std::max(voice + 1, channels_ * 2);
    Mix_AllocateChannels(channels_);
}

void SdlMixerBackend::Start(int voice, Clip& clip, bool loop, float gain) {
    if (!clip.chunk) return;
    EnsureChannels(voice);
    volumes_[voice] = MixVolume(gain);
    Mix_Volume(voice, volumes_[voice]);
    Mix_PlayChannel(voice, clip.chunk, loop ? -1 : 0);
}

void SdlMixerBackend::Play(int voice, const std::string& clip, bool loop, float gain) {
    if (voice < 0) return;
    std::lock_guard lock(mutex_);
    if (failed_ || leaveToExit_) return;
    auto it = clips_.find(clip);
    if (open_ && it != clips_.end()) {
        Start(voice, *it->second, loop, gain);
        return;
    }
    if (made_) return;
    // A voice plays one sound at a time: a newer one asked for on it replaces the one waiting.
    waiting_[voice] = {clip, loop, gain};
    if (open_ && voice < channels_) Mix_HaltChannel(voice);
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (voice < 0) return;
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.gain = gain;
    if (!open_ || voice >= channels_) return;
    // A fade sets the level every frame; the device is only told about a step it can hear.
    const int volume = MixVolume(gain);
    if (volumes_[voice] == volume) return;
    volumes_[voice] = volume;
    Mix_Volume(voice, volume);
}

void SdlMixerBackend::Stop(int voice) {
    if (voice < 0) return;
    std::lock_guard lock(mutex_);
    waiting_.erase(voice);
    if (open_ && voice < channels_) Mix_HaltChannel(voice);
}

}  // namespace platform
