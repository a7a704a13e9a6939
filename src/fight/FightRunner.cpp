/*
 * Drives the fight engine over two fleets held by value and records the totals and the outcome.
 * Run starts the fight and steps it, while the engine calls back into SetGui after shots and
 * FightDone at the end.
 */
#include "fight/FightRunner.h"

#include "fight/FightTotals.h"

namespace Scripts::Fight {
namespace {

// The pointers lead into the vector's own storage, so the fleet must not grow or shrink
// afterwards.
std::vector<FightEnemy*> Pointers(std::vector<FightEnemy>& fleet) {
    std::vector<FightEnemy*> out;
    for (FightEnemy& c : fleet) out.push_back(&c);
    return out;
}

}  // namespace

FightRunner::FightRunner(std::vector<FightEnemy> user, std::vector<FightEnemy> enemy)
    : user_(std::move(user)), enemy_(std::move(enemy)), userSide_(Pointers(user_)), enemySide_(Pointers(enemy_)) {}

void FightRunner::Start() {
    result_ = {};
    calculation_.Start(userSide_, enemySide_);
    // The engine is already running here, so onShot is also called once before the first shot.
    SetGui();
}

FightRunner::Result FightRunner::Run(float deltaTime, std::int64_t maxFrames) {
    Start();
    std::int64_t frames = 0;
    for (; frames < maxFrames && calculation_.running; ++frames) calculation_.Update(deltaTime);
    result_.frames = frames;
    // The deciding frame counts too: 100 frames of 0.05 s give 5 s.
    result_.seconds = static_cast<double>(frames) * deltaTime;
    return result_;
}

void FightRunner::SetGui() {
    userHealth_ = FightTotals::Health(userSide_);
    enemyHealth_ = FightTotals::Health(enemySide_);
    userDamage_ = FightTotals::Damage(userSide_);
    enemyDamage_ = FightTotals::Damage(enemySide_);
    if (onShot && calculation_.running) onShot();
}

void FightRunner::FightDone(bool userWin) {
    result_.decided = true;
    result_.userWin = userWin;
}

}  // namespace Scripts::Fight
