#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "fight/FightRunner.h"
#include "scene/GameAssets.h"

namespace fight_test {
namespace {

using Scripts::Data::Ship;
using Scripts::Fight::FightEnemy;
using Scripts::Fight::FightRunner;

bool Shown(const LargeNumber& health) { return !health.IsNaN() && !(health < LargeNumber::Zero()); }

// An upper bound on the frames a fight can take: every kill needs at most as many shots as the
// strongest ship's health over the weakest shot, each shot comes at most a reload (in whole frames)
// after the last, and a kill always leaves some living ship with a living target.
std::int64_t FrameBound(const std::vector<FightEnemy>& all, float dt) {
    double health = 0, damage = 1e300, reload = 0;
    for (const FightEnemy& c : all) {
        health = std::max(health, c.ship->HealthForLevel(c.level).ToDouble());
        damage = std::min(damage, c.ship->DamageForLevel(c.level).ToDouble());
        reload = std::max(reload, static_cast<double>(c.ship->reloadInSeconds));
    }
    const double shots = std::ceil(health / damage) + 1;
    return static_cast<std::int64_t>(all.size() * shots * (std::ceil(reload / dt) + 1));
}

// Random fleets of the authored kinds at levels 1 to 350, random frame times: every fight ends
// within its bound with exactly one side left, and no health shown is ever NaN or below zero.
TEST(FightFuzz, ThousandRandomFightsEndWithOneSideLeft) {
    engine::AssetRegistry registry;
    scene::LoadGameAssets(registry, BRONTAVO_ASSET_DIR);
    const auto kinds = registry.All<Ship>();
    std::mt19937 random(20261224);
    std::uniform_int_distribution<std::size_t> kind(0, kinds.size() - 1), size(1, 5);
    std::uniform_int_distribution<int> level(1, 350);
    std::uniform_real_distribution<float> frame(1.0f / 120, 0.5f);
    for (int round = 0; round < 1000; ++round) {
        const std::size_t n = size(random);
        std::vector<FightEnemy> user, enemy, all;
        for (std::size_t i = 0; i < n; ++i) {
            user.emplace_back(kinds[kind(random)], level(random), false, true);
            enemy.emplace_back(kinds[kind(random)], level(random));
        }
        all = user;
        all.insert(all.end(), enemy.begin(), enemy.end());
        const float dt = frame(random);
        FightRunner runner(std::move(user), std::move(enemy));
        bool healthy = true;
        runner.onShot = [&] {
            healthy = healthy && Shown(runner.userHealth()) && Shown(runner.enemyHealth());
            for (const auto* side : {&runner.user(), &runner.enemy()})
                for (const FightEnemy& c : *side) healthy = healthy && Shown(c.health());
        };
        const auto result = runner.Run(dt, FrameBound(all, dt));
        ASSERT_TRUE(result.decided) << "round " << round << " ran past its bound";
        ASSERT_TRUE(healthy) << "round " << round;
        const auto alive = [](const std::vector<FightEnemy>& side) {
            return std::count_if(side.begin(), side.end(), [](const FightEnemy& c) { return !c.IsDead(); });
        };
        const auto userAlive = alive(runner.user()), enemyAlive = alive(runner.enemy());
        ASSERT_TRUE((userAlive > 0) != (enemyAlive > 0)) << "round " << round;
        ASSERT_EQ(result.userWin, userAlive > 0) << "round " << round;
    }
}

}  // namespace
}  // namespace fight_test
