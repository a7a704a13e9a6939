/*
 * Measures one 60 Hz TweenManager update over a thousand endlessly looping yoyo sequences. Each
 * sequence appends two tweens that move the same position, and callbacks on the tweens and the
 * loop write to per-ship vectors. Set-up stays outside the timed loop, so only updates are
 * measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Vec2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// The start map at its busiest: every dock with a ship on a two-leg round trip, each leg
// switching the sprite on every update and the loop refreshing its progress bar.
void BM_UpdateThousandYoyoSequences(benchmark::State& state) {
    constexpr int kShips = 1000;
    engine::TweenManager manager;
    engine::TweenManager::Install(&manager);
    std::vector<engine::Vec2> positions(kShips);
    std::vector<int> spriteSwitches(kShips);
    std::vector<float> fills(kShips);
    std::vector<std::shared_ptr<engine::Sequence>> loops;
    loops.reserve(kShips);
    for (int i = 0; i < kShips; ++i) {
        // The vectors get their full size up front and never grow, so this pointer stays valid for
        // the tweens.
        engine::Vec2* position = &positions[i];
        auto get = [position] { return *position; };
        auto set = [position](engine::Vec2 v) { *position = v; };
        auto sequence = engine::Sequence::Create();
        // First legs last from 1.0 s to 1.999 s, so the ships do not all change legs in the same
        // update.
        auto out = engine::Tweens::To(get, set, {260, -150}, 1.0f + 0.001f * static_cast<float>(i));
        out->SetEase(engine::Ease::Linear).OnUpdate([&spriteSwitches, i] { ++spriteSwitches[i]; });
        auto up = engine::Tweens::To(get, set, {290, -132}, 2.0f);
        up->SetEase(engine::Ease::InOutCubic).OnUpdate([&spriteSwitches, i] { ++spriteSwitches[i]; });
        sequence->Append(out).Append(up);
        sequence->SetLoops(-1, engine::LoopType::Yoyo);
        // A raw pointer, because a shared_ptr captured in the sequence's own callback would keep
        // the sequence alive forever.
        engine::Sequence* raw = sequence.get();
        sequence->OnUpdate([raw, &fills, i] { fills[i] = raw->ElapsedPercentage(false); });
        loops.push_back(std::move(sequence));
    }
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kShips);
    // The manager is a local, so it is uninstalled before it goes out of scope.
    engine::TweenManager::Install(nullptr);
}
BENCHMARK(BM_UpdateThousandYoyoSequences);

}  // namespace
