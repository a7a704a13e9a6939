#include "platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/audio/SoundSynth.h"

namespace platform {

SdlMixerBackend::SdlMixerBackend(std::vector<engine::ClipRecipe> clips) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    // The exact format asked for, so the synthesised samples go to the device unconverted.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        engine::Log::Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    worker_ = std::thread([this, clips = std::move(clips)]() mutable { Synthesise(std::move(clips)); });
}

SdlMixerBackend::~SdlMixerBackend() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Synthesise(std::vector<engine::ClipRecipe> recipes) {
    std::map<std::string, std::unique_ptr<Clip>> made;
    for (const engine::ClipRecipe& recipe : recipes) {
        if (stopping_) break;
        auto clip = std::make_unique<Clip>();
        try {
            std::vector<float> mono = SoundSynth::Render(recipe, kRate);
            clip->samples.resize(mono.size() * 2);
            for (std::size_t i = 0; i < mono.size(); ++i) {
                const auto s =
                    static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
                clip->samples[2 * i] = clip->samples[2 * i + 1] = s;
            }
        } catch (const engine::SoundBankError& e) {
            engine::Log::Warning(std::string("sound not made: ") + e.what());
            continue;
        }
        clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                        static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
        made[recipe.name] = std::move(clip);
    }
    std::lock_guard lock(mutex_);
    clips_ = std::move(made);
    ready_ = true;
    for (auto& [voice, waiting] : waiting_) {
        auto it = clips_.find(waiting.clip);
        if (it != clips_.end()) Start(voice, *it->second, true, waiting.gain);
    }
    waiting_.clear();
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
    if (!open_ || voice < 0) return;
    std::lock_guard lock(mutex_);
    if (!ready_) {
        if (loop) waiting_[voice] = {clip, gain};
        return;
    }
    auto it = clips_.find(clip);
    if (it != clips_.end()) Start(voice, *it->second, loop, gain);
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (!open_ || voice < 0) return;
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.gain = gain;
    if (voice >= channels_) return;
    // A fade sets the level every frame; the device is only told about a step it can hear.
    const int volume = MixVolume(gain);
    if (volumes_[voice] == volume) return;
    volumes_[voice] = volume;
    Mix_Volume(voice, volume);
}

void SdlMixerBackend::Stop(int voice) {
    if (!open_ || voice < 0) return;
    std::lock_guard lock(mutex_);
    waiting_.erase(voice);
    if (voice < channels_) Mix_HaltChannel(voice);
}

}  // namespace platform
