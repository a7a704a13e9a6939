#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "data/Ship.h"
#include "fight/FightCalculation.h"
#include "fight/FightEnemy.h"
#include "fight/FightOwner.h"
#include "fight/SlotView.h"

namespace fight_test {

// Counts what the engine asks of a slot.
class ProbeSlot : public Scripts::Fight::SlotView {
public:
    int started = 0;
    int updated = 0;
    void StartFight() override { ++started; }
    void UpdateSlider() override { ++updated; }
};

// Stands in for the setup screen: records the totals refreshes, the result and the events.
class ProbeOwner : public Scripts::Fight::FightOwner {
public:
    ProbeOwner() {
        shootEvent = &shoot;
        deadEvent = &dead;
        winEvent = &win;
        looseEvent = &loose;
    }
    Scripts::Objects::GameEvent shoot, dead, win, loose;
    int guiRefreshes = 0;
    int results = 0;
    bool userWin = false;
    void SetGui() override { ++guiRefreshes; }
    void FightDone(bool won) override {
        ++results;
        userWin = won;
    }
    using FightOwner::ReportResult;
};

// Kinds with fixed numbers (no growth per level), and combatants of them that stay put.
class FightTestFleet {
public:
    Scripts::Data::Ship& Kind(float health, float damage, float reload) {
        auto& kind = *kinds_.emplace_back(std::make_unique<Scripts::Data::Ship>());
        kind.SetName("Ship_" + std::to_string(kinds_.size()));
        kind.health = health;
        kind.damage = damage;
        kind.reloadInSeconds = reload;
        return kind;
    }
    Scripts::Fight::FightEnemy& User(Scripts::Data::Ship& kind) { return Add(kind, true); }
    Scripts::Fight::FightEnemy& Enemy(Scripts::Data::Ship& kind) { return Add(kind, false); }
    std::vector<Scripts::Fight::FightEnemy*> Side(bool user) {
        std::vector<Scripts::Fight::FightEnemy*> out;
        for (auto& c : combatants_)
            if (c.isUser == user) out.push_back(&c);
        return out;
    }
    // Starts the fight with the combatants added so far, in the order added.
    void Start(Scripts::Fight::FightCalculation& engine) { engine.Start(Side(true), Side(false)); }
    ProbeSlot& SlotOf(const Scripts::Fight::FightEnemy& c) { return *static_cast<ProbeSlot*>(c.slot); }

private:
    Scripts::Fight::FightEnemy& Add(Scripts::Data::Ship& kind, bool user) {
        auto& c = combatants_.emplace_back(&kind, 1, false, user);
        c.slot = &slots_.emplace_back();
        return c;
    }
    std::vector<std::unique_ptr<Scripts::Data::Ship>> kinds_;
    std::deque<Scripts::Fight::FightEnemy> combatants_;  // stable addresses
    std::deque<ProbeSlot> slots_;
};

}  // namespace fight_test
