#pragma once

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Data {
class Fight;
class FightManager;
}  // namespace Scripts::Data

namespace Scripts::Fight {

// What the fight engine reports to the screen that drives it (the fight setup screen), and the
// four fight events the sounds and the tracking answer. Any event may be left unset.
class FightOwner {
public:
    Objects::GameEvent* shootEvent = nullptr;  // every shot of a player ship
    Objects::GameEvent* deadEvent = nullptr;   // every ship destroyed, of either side
    Objects::GameEvent* winEvent = nullptr;
    Objects::GameEvent* looseEvent = nullptr;

    FightOwner() = default;
    FightOwner(const FightOwner&) = delete;
    FightOwner& operator=(const FightOwner&) = delete;
    virtual ~FightOwner() = default;

    // After every shot that landed: the totals and health bars are stale.
    virtual void SetGui() = 0;
    // Once per fight, after the engine stopped running.
    virtual void FightDone(bool userWin) = 0;

    void RaiseShoot() const;
    void RaiseDead() const;

protected:
    // The campaign's part of a result: a win opens the next fight (the manager never goes back),
    // then the win or the loss is announced.
    void ReportResult(Data::FightManager& fightManager, const Data::Fight& fight, bool userWin) const;
};

}  // namespace Scripts::Fight
