#pragma once
#include <vector>

namespace Scripts::Fight {

class FightEnemy;
class FightOwner;

// The fight engine: both fleets shoot by themselves, frame by frame, until one side has no
// living opponent. The i-th ship of each side first shoots the i-th ship of the other; a ship
// that destroys its target joins the first team-mate that still has a living one. The owner
// steps it with the frame's scaled time, so the game's time scale speeds the fight up as well.
// The combatants belong to the caller (the slots); the engine only points at them.
class FightCalculation {
public:
    explicit FightCalculation(FightOwner& fightStart) : fightStart_(fightStart) {}

    std::vector<FightEnemy*> userShips;   // in slot order
    std::vector<FightEnemy*> enemyShips;  // in slot order
    bool running = false;                 // from Start until the fight is decided

    // Pairs the fleets by index and starts every combatant at full health. The setup screen only
    // starts with equal fleets; anything else throws std::invalid_argument.
    void Start(std::vector<FightEnemy*> slotsUser, std::vector<FightEnemy*> slotsEnemy);
    // One frame. The player's side acts first, so a frame in which both sides destroy their last
    // opponent is the player's; nothing happens once the fight is decided.
    void Update(float deltaTime);
    // The fight was left: it ends here without a result, whatever state it was in.
    void Stop() { running = false; }

private:
    // One frame of one side; true when that side has just won.
    static bool Tick(const std::vector<FightEnemy*>& fightEnemies, float deltaTime, FightOwner& owner);

    FightOwner& fightStart_;
};

}  // namespace Scripts::Fight
