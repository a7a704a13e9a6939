#pragma once
#include <atomic>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace platform {

// Makes the game's clips from their recipes in Sounds.json: every sound of the game is computed
// here, none is recorded or downloaded. Mono samples from -1 to 1 at `rate` per second, exactly
// the clip's length (the music tracks loop without a seam). Deterministic: the same recipe gives
// the same samples.
class SoundSynth {
public:
    // Throws engine::SoundBankError for an unknown generator or a bad setting, naming the clip.
    // Once `stop` is set the long clips (the music) end early, unfinished: a game that quits
    // while making them does not wait for the rest.
    [[nodiscard]] static std::vector<float> Render(const engine::ClipRecipe& clip, int rate,
                                                   const std::atomic<bool>* stop = nullptr);
};

}  // namespace platform
