#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "fight/FightEnemy.h"
#include "fight/FightRunner.h"
#include "scene/GameAssets.h"

namespace {

using Scripts::Data::Ship;
using Scripts::Fight::FightEnemy;
using Scripts::Fight::FightRunner;

// Five authored kinds against five others, all at level 200, as a late fight has them. The
// runner refreshes both sides' totals after every shot, as the setup screen does.
class LateFight {
public:
    LateFight() {
        scene::LoadGameAssets(registry_, BRONTAVO_ASSET_DIR);
        std::vector<FightEnemy> user, enemy;
        for (int i = 0; i < 5; ++i) {
            user.emplace_back(&Kind(9 + i), 200, false, true);
            enemy.emplace_back(&Kind(12 + i), 200, i == 2);
        }
        runner_ = std::make_unique<FightRunner>(std::move(user), std::move(enemy));
    }
    FightRunner& runner() { return *runner_; }

private:
    Ship& Kind(int id) { return registry_.Get<Ship>("Ship_" + std::to_string(id)); }
    engine::AssetRegistry registry_;
    std::unique_ptr<FightRunner> runner_;
};

// The whole fight at 60 frames per second, from the start to its result.
void BM_FightFiveAgainstFiveToTheEnd(benchmark::State& state) {
    LateFight fight;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto result = fight.runner().Run(1.0f / 60.0f, 1'000'000);
        frames = result.frames;
        benchmark::DoNotOptimize(result.userWin);
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FightFiveAgainstFiveToTheEnd)->Unit(benchmark::kMicrosecond);

// A frame in which no reload runs out: every ship only counts down. The step is too small to
// move a float reload of over a second, so the fight stays in this frame for ever.
void BM_FightFrameWithoutShot(benchmark::State& state) {
    LateFight fight;
    fight.runner().Start();
    for (auto _ : state) fight.runner().Update(1e-9f);
    if (!fight.runner().running()) state.SkipWithError("a shot fell");
}
BENCHMARK(BM_FightFrameWithoutShot)->Unit(benchmark::kNanosecond);

// A frame longer than every reload: each ship with a living target shoots, with the totals after
// each shot, and kills change targets. A decided fight starts again outside the timing.
void BM_FightFrameWithShots(benchmark::State& state) {
    LateFight fight;
    fight.runner().Start();
    std::int64_t restarts = 0;
    for (auto _ : state) {
        fight.runner().Update(10.0f);
        if (!fight.runner().running()) {
            state.PauseTiming();
            fight.runner().Start();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FightFrameWithShots)->Unit(benchmark::kNanosecond);

}  // namespace
