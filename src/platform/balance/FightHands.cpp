#include "platform/balance/FightHands.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "bonus/MunitionController.h"
#include "core/DoubleValue.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fight/Enemy.h"
#include "fight/FightCalculation.h"
#include "fight/FightEnemy.h"
#include "fight/FightMap.h"
#include "fight/FightSlots.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"
#include "screens/FightDone.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"
#include "screens/Menu.h"
#include "screens/OverlayScreen.h"

namespace platform {
namespace {

using Scripts::Fight::FightEnemy;
using Scripts::Screens::Overlay::FightStart;
using Scripts::Screens::Overlay::OverlayScreen;
using Scripts::Ship::ShipUser;

constexpr auto Shown = &PlayerHands::Shown;

// Long past any fight's end: a fight that lasts longer counts as lost.
constexpr std::int64_t kMostFightFrames = 60LL * 60 * 10;

// The player's row as the setup screen fills it: each ship's combatant at its level, slot 1 first.
std::vector<FightEnemy> UserSide(const std::vector<ShipUser*>& lineUp) {
    std::vector<FightEnemy> side;
    for (const ShipUser* ship : lineUp) side.push_back(Scripts::Fight::fightEnemy(*ship));
    return side;
}

// Whether the screen's row holds the combatants that were judged, place by place.
bool SameRow(const std::vector<FightEnemy*>& shown, const std::vector<FightEnemy>& judged) {
    return std::equal(shown.begin(), shown.end(), judged.begin(), judged.end(),
                      [](const FightEnemy* s, const FightEnemy& j) {
                          return s->ship == j.ship && s->level == j.level && s->isUser == j.isUser;
                      });
}

// The ship card of `ship` on the setup screen, or null.
Scripts::Fight::Enemy* CardOf(const FightStart& setup, const ShipUser* ship) {
    if (!setup.userShipWrapper) return nullptr;
    for (auto* card : setup.userShipWrapper->GetComponentsInChildren<Scripts::Fight::Enemy>())
        if (card->shipUser.Is(ship)) return card;
    return nullptr;
}

}  // namespace

bool FightHands::Press(engine::Button* button) const { return PlayerHands::Press(simulation_.router(), button); }

bool FightHands::Step() {
    auto* overlays = OverlayScreen::Instance();
    if (!overlays) return false;
    if (Shown(overlays->fightDone)) {
        // The claim opens the won lootboxes; the harbour waits until they are seen.
        Press(overlays->fightDone->btnClaim) || Press(overlays->fightDone->btnOk);
        return true;
    }
    auto* setup = overlays->fightStart;
    if (Shown(setup)) {
        if (!setup->fightCalculation || !setup->fightCalculation->running) PlaceLineUpAndStart();
        return true;
    }
    if (Shown(overlays->fightPreview)) {
        if (!Press(overlays->fightPreview->btnStart)) BackToHarbour();
        return true;
    }
    auto* menu = Scripts::Ui::Menu::Instance();
    if (menu && menu->fightMap && menu->fightMap->visible()) BackToHarbour();
    return false;
}

const Scripts::Data::Fight* FightHands::CurrentFight() const {
    auto managers = simulation_.game().assets().All<Scripts::Data::FightManager>();
    return managers.empty() ? nullptr : managers.front()->Find(managers.front()->getCurrent());
}

std::vector<ShipUser*> FightHands::WinningLineUp(const Scripts::Data::Fight& fight) {
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    if (!fleet) return {};
    auto ships = Scripts::Fight::FightSlots::ByDamage(fleet->All());
    if (ships.size() < fight.enemies.size()) return {};
    ships.resize(fight.enemies.size());
    // The i-th ship first fights the i-th enemy, so the order decides as much as the ships do; at
    // five ships that is 120 orders, a fraction of a second of fights run without a screen.
    std::vector<std::size_t> order(ships.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    do {
        std::vector<ShipUser*> lineUp;
        for (std::size_t i : order) lineUp.push_back(ships[i]);
        const auto result = Predict(lineUp, fight);
        if (result.decided && result.userWin) return lineUp;
    } while (std::next_permutation(order.begin(), order.end()));
    return {};
}

FightHands::FleetState FightHands::Fleet() {
    FleetState state;
    if (auto* fleet = Scripts::Controller::ShipUserController::Instance())
        for (const ShipUser* ship : fleet->All()) state.emplace_back(ship, ship->level());
    return state;
}

Scripts::Fight::FightRunner::Result FightHands::Predict(const std::vector<ShipUser*>& lineUp,
                                                        const Scripts::Data::Fight& fight) {
    Scripts::Fight::FightRunner runner(UserSide(lineUp), Scripts::Fight::FightEnemies(fight));
    return runner.Run(Simulation::kFrame, kMostFightFrames);
}

bool FightHands::Begin() {
    auto* munition = simulation_.game().assets().Find<Scripts::Objects::DoubleValue>("Munition");
    const double price = Scripts::Controller::MunitionController::FIGHT_PRICE;
    const Scripts::Data::Fight* fight = CurrentFight();
    if (!munition || munition->value().ToDouble() < price || !fight) return false;
    auto state = Fleet();
    if (fight == lostFight_ && (state == lost_ || simulation_.seconds() < nextJudge_)) return false;
    auto lineUp = WinningLineUp(*fight);
    if (lineUp.empty()) {
        judgeWait_ = fight == lostFight_ ? std::min(2 * judgeWait_, kMostJudgeWait) : kFirstJudgeWait;
        nextJudge_ = simulation_.seconds() + judgeWait_;
        lost_ = std::move(state);
        lostFight_ = fight;
        return false;
    }
    engine::GameObject* item = simulation_.game().scene().Find("Menu/Fight");
    auto* menu = Scripts::Ui::Menu::Instance();
    if (!item || !menu || !menu->fightMap || !Press(item->GetComponent<engine::Button>())) return false;
    lineUp_ = std::move(lineUp);
    judged_ = fight;
    return Press(menu->fightMap->btnNextFight);
}

void FightHands::PlaceLineUpAndStart() {
    auto* setup = OverlayScreen::Instance()->fightStart;
    if (lineUp_.empty() || setup->fight != judged_) return BackToHarbour();
    // A card's tap toggles its ship, and the slots keep the line-up of the last fight played, so
    // every placed ship is taken out first; then each chosen ship takes the lowest free slot.
    if (setup->userShipWrapper)
        for (auto* card : setup->userShipWrapper->GetComponentsInChildren<Scripts::Fight::Enemy>())
            if (const auto* ship = card->shipUser.get(); ship && ship->activeFight()) Press(card->btn);
    for (const ShipUser* ship : lineUp_)
        if (auto* card = CardOf(*setup, ship)) Press(card->btn);
    // The fight about to be played must be the fight that was judged, or the run measures nothing.
    if (!SameRow(Scripts::Fight::FightSlots::Combatants(setup->userSlots), UserSide(lineUp_)) ||
        !SameRow(Scripts::Fight::FightSlots::Combatants(setup->enemySlots), Scripts::Fight::FightEnemies(*judged_)))
        throw std::runtime_error("the fight setup's slots do not hold the line-up the fight was judged with");
    lineUp_.clear();
    if (!Press(setup->btnStart)) BackToHarbour();
}

void FightHands::BackToHarbour() {
    lineUp_.clear();
    judged_ = nullptr;
    auto* overlays = OverlayScreen::Instance();
    if (overlays && Shown(overlays->fightStart)) Press(overlays->fightStart->btnClose);
    if (overlays && Shown(overlays->fightPreview)) Press(overlays->fightPreview->btnClose);
    if (engine::GameObject* map = simulation_.game().scene().Find("Menu/Map"))
        Press(map->GetComponent<engine::Button>());
}

}  // namespace platform
