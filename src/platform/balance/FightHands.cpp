#include "platform/balance/FightHands.h"

#include <cstdint>
#include <vector>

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
#include "fight/FightRunner.h"
#include "fight/FightSlots.h"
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

using Scripts::Screens::Overlay::OverlayScreen;

constexpr auto Shown = &PlayerHands::Shown;
constexpr auto Press = &PlayerHands::Press;

// Long past any fight's end: a fight that lasts longer counts as lost.
constexpr std::int64_t kMostFightFrames = 60LL * 60 * 10;

}  // namespace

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
        if (!setup->fightCalculation || !setup->fightCalculation->running) FillSlotsAndStart();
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

bool FightHands::Begin() {
    auto* munition = simulation_.game().assets().Find<Scripts::Objects::DoubleValue>("Munition");
    const double price = Scripts::Controller::MunitionController::FIGHT_PRICE;
    if (!munition || munition->value().ToDouble() < price || !FleetWouldWin()) return false;
    engine::GameObject* item = simulation_.game().scene().Find("Menu/Fight");
    auto* menu = Scripts::Ui::Menu::Instance();
    if (!item || !menu || !menu->fightMap || !Press(item->GetComponent<engine::Button>())) return false;
    return Press(menu->fightMap->btnNextFight);
}

bool FightHands::FleetWouldWin() const {
    auto managers = simulation_.game().assets().All<Scripts::Data::FightManager>();
    auto* fleet = Scripts::Controller::ShipUserController::Instance();
    if (managers.empty() || !fleet) return false;
    const Scripts::Data::Fight* fight = managers.front()->Find(managers.front()->getCurrent());
    if (!fight) return false;
    // The strongest ships first, as the setup screen orders its cards.
    const auto ships = Scripts::Fight::FightSlots::ByDamage(fleet->All());
    if (ships.size() < fight->enemies.size()) return false;
    std::vector<Scripts::Fight::FightEnemy> user;
    for (std::size_t i = 0; i < fight->enemies.size(); ++i) user.push_back(Scripts::Fight::fightEnemy(*ships[i]));
    Scripts::Fight::FightRunner runner(std::move(user), Scripts::Fight::FightEnemies(*fight));
    const auto result = runner.Run(Simulation::kFrame, kMostFightFrames);
    return result.decided && result.userWin;
}

void FightHands::FillSlotsAndStart() {
    auto* setup = OverlayScreen::Instance()->fightStart;
    if (setup->userShipWrapper)
        for (auto* card : setup->userShipWrapper->GetComponentsInChildren<Scripts::Fight::Enemy>())
            if (setup->HasFreeSlot()) Press(card->btn);
    if (!Press(setup->btnStart)) BackToHarbour();
}

void FightHands::BackToHarbour() {
    auto* overlays = OverlayScreen::Instance();
    if (overlays && Shown(overlays->fightStart)) Press(overlays->fightStart->btnClose);
    if (overlays && Shown(overlays->fightPreview)) Press(overlays->fightPreview->btnClose);
    if (engine::GameObject* map = simulation_.game().scene().Find("Menu/Map"))
        Press(map->GetComponent<engine::Button>());
}

}  // namespace platform
