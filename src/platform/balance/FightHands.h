#pragma once
#include <utility>
#include <vector>

#include "fight/FightRunner.h"

namespace Scripts::Data {
class Fight;
}
namespace Scripts::Ship {
class ShipUser;
}

namespace engine {
class Button;
}

namespace platform {

class Simulation;

// The fight a player plays from the menu, one step a call, since a fight takes game time: the
// Fight item opens the campaign map, "Next fight" the preview, its start the setup screen (two
// munition), taps on the ship cards set the slots, "Fight!" starts it, and the result's claim
// (or its close after a loss) ends it; once its lootboxes are seen, back to the harbour.
//
// A player starts only a fight their fleet can win: the line-up is tried first against the
// fight's enemies with the real fight engine run without a screen (FightRunner), the preview a
// player reads as health and damage per second, and exactly that line-up goes into the slots.
class FightHands {
public:
    explicit FightHands(Simulation& simulation) : simulation_(simulation) {}

    // True while a fight is open (the player is busy with it).
    bool Step();
    // Opens the current fight when the munition pays for it and the fleet would win it.
    bool Begin();
    // After a loss is judged, seconds before the same fight is judged again: the first wait,
    // doubled with each further loss to it, up to the most.
    static constexpr double kFirstJudgeWait = 60;
    static constexpr double kMostJudgeWait = 16 * 60;

    // The fight the campaign map offers next, or null.
    [[nodiscard]] const Scripts::Data::Fight* CurrentFight() const;
    // The first line-up of `fight` the fleet wins, slot 1 first, or empty: its strongest shots, one
    // per enemy, in the orders a player tries on the setup screen, strongest first.
    [[nodiscard]] static std::vector<Scripts::Ship::ShipUser*> WinningLineUp(const Scripts::Data::Fight& fight);
    // `lineUp` against the enemies of `fight`, set up as the setup screen sets them up.
    [[nodiscard]] static Scripts::Fight::FightRunner::Result Predict(const std::vector<Scripts::Ship::ShipUser*>& lineUp,
                                                                     const Scripts::Data::Fight& fight);

private:
    // The fleet as the judge saw it: each ship at its level.
    using FleetState = std::vector<std::pair<const Scripts::Ship::ShipUser*, int>>;
    [[nodiscard]] static FleetState Fleet();
    void PlaceLineUpAndStart();
    void BackToHarbour();
    bool Press(engine::Button* button) const;

    Simulation& simulation_;
    // Chosen and judged by Begin, placed on the setup screen by the next steps.
    std::vector<Scripts::Ship::ShipUser*> lineUp_;
    const Scripts::Data::Fight* judged_ = nullptr;
    // The last fleet found too weak, and for which fight: no order is tried again until one of
    // them changes, and the same fight not before nextJudge_ (simulated seconds). The wait
    // doubles with every loss to the same fight, as a player glances at a fight they keep losing
    // less and less often; late in the game the fleet changes every minute while a fight stays
    // out of reach for hours, and judging its every order each minute was most of a run's time.
    FleetState lost_;
    const Scripts::Data::Fight* lostFight_ = nullptr;
    double nextJudge_ = 0;
    double judgeWait_ = 0;
};

}  // namespace platform
