#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/LargeNumber.h"
#include "fight/FightCalculation.h"
#include "fight/FightEnemy.h"
#include "fight/FightOwner.h"

namespace Scripts::Fight {

// A fight run without a screen: the real engine over two fleets it owns, stepped by a fixed frame
// time. Balance tools, tests and benchmarks use it; it keeps the totals the setup screen would
// show, refreshed after every shot as the screen does.
class FightRunner : public FightOwner {
public:
    struct Result {
        bool decided = false;
        bool userWin = false;
        std::int64_t frames = 0;
        double seconds = 0;  // game time
    };

    FightRunner(std::vector<FightEnemy> user, std::vector<FightEnemy> enemy);

    // Starts the fight and steps it until it is decided or maxFrames have run.
    Result Run(float deltaTime, std::int64_t maxFrames);
    // Starts the fight without stepping it, for callers that step it themselves.
    void Start();
    void Update(float deltaTime) { calculation_.Update(deltaTime); }

    [[nodiscard]] bool running() const { return calculation_.running; }
    [[nodiscard]] const std::vector<FightEnemy>& user() const { return user_; }
    [[nodiscard]] const std::vector<FightEnemy>& enemy() const { return enemy_; }
    [[nodiscard]] const LargeNumber& userHealth() const { return userHealth_; }
    [[nodiscard]] const LargeNumber& enemyHealth() const { return enemyHealth_; }
    [[nodiscard]] const LargeNumber& userDamage() const { return userDamage_; }
    [[nodiscard]] const LargeNumber& enemyDamage() const { return enemyDamage_; }

    // Called after every shot, once the totals are fresh.
    std::function<void()> onShot;

    void SetGui() override;
    void FightDone(bool userWin) override;

private:
    std::vector<FightEnemy> user_;
    std::vector<FightEnemy> enemy_;
    std::vector<FightEnemy*> userSide_;
    std::vector<FightEnemy*> enemySide_;
    FightCalculation calculation_{*this};
    LargeNumber userHealth_, enemyHealth_, userDamage_, enemyDamage_;
    Result result_;
};

}  // namespace Scripts::Fight
