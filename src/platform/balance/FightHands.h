#pragma once

namespace platform {

class Simulation;

// The fight a player plays from the menu, one step a call, since a fight takes game time: the
// Fight item opens the campaign map, "Next fight" the preview, its start the setup screen (two
// munition), a tap on each ship card fills the slots, "Fight!" starts it, and the result's claim
// (or its close after a loss) ends it; once its lootboxes are seen, back to the harbour.
//
// A player starts only a fight their fleet can win: the fleet that the cards would place is
// tried first against the fight's enemies with the real fight engine run without a screen
// (FightRunner), the preview a player reads as health and damage per second.
class FightHands {
public:
    explicit FightHands(Simulation& simulation) : simulation_(simulation) {}

    // True while a fight is open (the player is busy with it).
    bool Step();
    // Opens the current fight when the munition pays for it and the fleet would win it.
    bool Begin();

private:
    [[nodiscard]] bool FleetWouldWin() const;
    void FillSlotsAndStart();
    void BackToHarbour();

    Simulation& simulation_;
};

}  // namespace platform
