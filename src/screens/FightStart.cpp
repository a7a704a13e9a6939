#include "screens/FightStart.h"
#include "ui/ButtonHint.h"

#include "bonus/MunitionController.h"
#include "core/Autosave.h"
#include "core/DoubleValue.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/LootboxPayout.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/Enemy.h"
#include "fight/FightCalculation.h"
#include "fight/FightEnemy.h"
#include "fight/FightLists.h"
#include "fight/FightSlots.h"
#include "fight/FightTotals.h"
#include "fight/Slot.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipUserController.h"
#include "screens/FightDone.h"
#include "screens/OverlayScreen.h"
#include "core/TutorialStep.h"

namespace Scripts::Screens::Overlay {
namespace {

using Controller::TutorialStep;
using Fight::FightSlots;

void SetVisible(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

std::vector<Ship::ShipUser*> Fleet() {
    auto* fleet = Controller::ShipUserController::Instance();
    return fleet ? fleet->All() : std::vector<Ship::ShipUser*>{};
}

}  // namespace

FightStart::FightStart() : OverlayBase(OverlayStyles::AlwaysPops) {}
// Defined here, where FightCalculation and FightEnemy are complete types: the header only declares
// them, and a unique_ptr needs the full type to delete its object.
FightStart::~FightStart() = default;

void FightStart::Awake() {
    OverlayBase::Awake();
    if (btnStart) {
        btnStart->AddListener([this] { StartFight(); });
        Ui::ButtonHint::Explain(*btnStart, [this] {
            return TextFormat::Fill("Place {0} ships, one for each enemy: tap your ships below", EnemyCount());
        });
    }
    if (btnLeave) btnLeave->AddListener([this] { Hide(); });
    if (btnStay) btnStay->AddListener([this] { AskToLeave(false); });
    AskToLeave(false);
    CheckTutorial();
}

void FightStart::Update() {
    if (fightCalculation && !AskingToLeave()) fightCalculation->Update(engine::Time::Current().deltaTime());
}

bool FightStart::Fighting() const {
    return fightCalculation && fightCalculation->running;
}

bool FightStart::AskingToLeave() const {
    return leaveAsk && leaveAsk->activeSelf();
}

void FightStart::AskToLeave(bool ask) {
    SetVisible(leaveAsk, ask);
}

void FightStart::CloseButton() {
    if (Fighting()) return AskToLeave(true);
    Close();
}

void FightStart::Close() {
    if (fightCalculation) fightCalculation->Stop();
    AskToLeave(false);
    OverlayBase::Close();
}

// Hidden without its animation (the menu changed): the fight is over for good as well; the
// question, if open, goes with the next Show.
void FightStart::OnDisable() {
    if (fightCalculation) fightCalculation->Stop();
}

void FightStart::Show(std::int32_t fightId) {
    Open();
    AskToLeave(false);
    fightCalculation = std::make_unique<Fight::FightCalculation>(*this);
    SetVisible(wrapper, true);
    fight = fightManager ? fightManager->Find(fightId) : nullptr;
    SetVisible(fightMap, true);
    if (slotWrapper) slotWrapper->rect.anchoredPosition = {0, 0};
    const float s = FightSlots::RowScale(EnemyCount());
    if (slotWrapperEnemy) slotWrapperEnemy->rect.SetUniformScale(s);
    if (slotWrapperUser) slotWrapperUser->rect.SetUniformScale(s);
    MakeShipCards();
    SetEnemyShips();
    SetUserShips();
    CheckTutorial();
}

void FightStart::MakeShipCards() {
    if (!userShipWrapper) return;
    Fight::FightLists::Clear(*userShipWrapper);
    if (!shipCardTemplate) return;
    std::int32_t i = 0;
    for (Ship::ShipUser* ship : FightSlots::ByDamage(Fleet())) {
        engine::GameObject& object = shipCardTemplate->Instantiate(*userShipWrapper);
        // Names count from 1 while the index given to SetUser counts from 0, so "Card1" has index
        // 0.
        object.SetName("Card" + std::to_string(i + 1));
        if (auto* card = object.GetComponent<Fight::Enemy>()) {
            card->SetEnemy(Fight::fightEnemy(*ship));
            card->SetUser(*ship, *this, i);
        }
        ++i;
    }
}

std::size_t FightStart::EnemyCount() const {
    return fight ? fight->enemies.size() : 0;
}

void FightStart::SetEnemyShips() {
    FightSlots::DisableSlots(enemySlots, EnemyCount());
    enemies_ = fight ? Fight::FightEnemies(*fight) : std::vector<Fight::FightEnemy>{};
    // Stops at the shorter of the two lists: with 3 enemies and 5 slots, slots 0 to 2 are filled.
    for (std::size_t k = 0; k < enemies_.size() && k < enemySlots.size(); ++k) enemySlots[k]->SetEnemy(enemies_[k]);
}

void FightStart::SetUserShips() {
    FightSlots::DisableSlots(userSlots, EnemyCount());
    activeShips.clear();
    userShips_.clear();
    // Only a ship that stands in a slot counts: "Fight!" is offered for the fleet the slots
    // hold, never for one a line-up names but no slot can show (a slot number the row lacks,
    // a slot already taken).
    for (Ship::ShipUser* ship : FightSlots::ActiveShips(Fleet(), EnemyCount())) {
        Fight::Slot* slot = FightSlots::WithId(userSlots, ship->fightSlot);
        if (!slot || slot->HasEnemy()) continue;
        activeShips.emplace_back(ship);
        userShips_.push_back(std::make_unique<Fight::FightEnemy>(Fight::fightEnemy(*ship)));
        slot->SetEnemy(*userShips_.back());
    }
    if (btnStart) btnStart->SetInteractable(EnemyCount() > 0 && activeShips.size() == EnemyCount());
    SetGui();
}

bool FightStart::HasFreeSlot() const {
    return activeShips.size() < EnemyCount();
}

std::int32_t FightStart::GetFreeSlot() const {
    return FightSlots::FreeSlot(userSlots, HasFreeSlot());
}

void FightStart::SetSide(engine::Slider* bar, engine::Text* label, Ui::OriginalText* damage,
                         const std::vector<Fight::Slot*>& slots) {
    const auto side = FightSlots::Combatants(slots);
    const LargeNumber health = Fight::FightTotals::Health(side);
    if (bar) {
        // During the fight the bar keeps the totals of its start, so it shows what is left.
        if (!fightCalculation || !fightCalculation->running) bar->SetMaxValue(health.ToFloat());
        // Both halves through the same rounding, the current never above the whole: before the
        // fight they are the same amount ("48.28K/48.27K" came from two roundings of it).
        const bool running = fightCalculation && fightCalculation->running;
        const LargeNumber whole = running ? LargeNumber(static_cast<double>(bar->maxValue())) : health;
        if (label)
            label->SetText(TextFormat::Fill("{0}/{1}", Utils::FormatNumber(health < whole ? health : whole),
                                            Utils::FormatNumber(whole)));
        bar->SetValue(health.ToFloat());
    }
    if (damage && damage->text())
        damage->text()->SetText(
            TextFormat::Fill(damage->originalText(), Utils::FormatNumber(Fight::FightTotals::Damage(side))));
}

void FightStart::SetGui() {
    SetSide(userHealth, userHealthTxt, userDamage, userSlots);
    SetSide(enemyHealth, enemyHealthTxt, enemyDamage, enemySlots);
}

void FightStart::StartFight() {
    // A screen on its way out starts nothing (its panel shrinks for a few frames after the close).
    if (closing() || !fightCalculation) return;
    TutorialStep::Done(TutorialStep::STEP_10);
    fightCalculation->Start(FightSlots::Combatants(userSlots), FightSlots::Combatants(enemySlots));
    SetVisible(wrapper, false);
    if (slotWrapper) {
        engine::GameObject* rows = slotWrapper;
        auto tween = engine::Tweens::To([rows] { return rows->rect.anchoredPosition.y; },
                                        [rows](float y) { rows->rect.anchoredPosition.y = y; }, SLOTS_DOWN_Y,
                                        SLOTS_DOWN_SECONDS);
        tween->SetTarget(rows->lifetime());
    }
    // The preview only offers the start with enough munition; the price is not checked again.
    if (munition) munition->update(-Controller::MunitionController::FIGHT_PRICE);
    // Paid at once, like a purchase: a game killed mid-fight must not hand the munition back.
    Controller::Autosave::AfterPurchase();
    CheckTutorial();
}

void FightStart::FightDone(bool userWin) {
    if (fightManager && fight) ReportResult(*fightManager, *fight, userWin);
    // The win and what it pays are one step: its chests are credited (and the kinds they bring
    // found) now, and the result and the lootbox screen only show them. A game closed on
    // "Victory" or in the middle of a chest keeps the whole reward.
    Data::LootboxPayout chest;
    if (userWin && fight) chest = Data::LootboxPayout::Pay(*fight);
    // A won fight stays won whatever happens to the game next.
    Controller::Autosave::AfterPurchase();
    auto* overlays = OverlayScreen::Instance();
    if (overlays && overlays->fightDone && fight)
        overlays->fightDone->Show(*fight, userWin, enemies_, std::move(chest));
}

void FightStart::CheckTutorial() {
    SetVisible(tutorialArrow, TutorialStep::Step() == TutorialStep::STEP_10);
}

}  // namespace Scripts::Screens::Overlay
