#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Layout.h"
#include "fight/FightLineUp.h"
#include "fight/FightOwner.h"
#include "fleet/ShipRef.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
}
namespace Scripts::Data {
class Fight;
class FightManager;
}  // namespace Scripts::Data
namespace Scripts::Ship {
class ShipUser;
}
namespace Scripts::Ui {
class OriginalText;
}
namespace Scripts::Fight {
class FightCalculation;
class FightEnemy;
class Slot;
}  // namespace Scripts::Fight

namespace Scripts::Screens::Overlay {

// The fight setup screen: the enemy row against the player's row, the owned ships as cards to put
// into slots, and, once started, the fight itself with health bars and damage totals, driven by
// this screen every frame on the game's scaled time.
class FightStart : public OverlayBase, public Fight::FightOwner, public Fight::FightLineUp {
public:
    static constexpr float SLOTS_DOWN_Y = -250;
    static constexpr float SLOTS_DOWN_SECONDS = 1;

    Objects::DoubleValue* munition = nullptr;
    Data::FightManager* fightManager = nullptr;
    Data::Fight* fight = nullptr;
    engine::GameObject* fightMap = nullptr;  // the sea behind the fight, shown with the screen
    engine::Button* btnStart = nullptr;
    engine::GameObject* userShipWrapper = nullptr;
    std::unique_ptr<engine::Template> shipCardTemplate;
    engine::GameObject* wrapper = nullptr;  // the set-up panel
    engine::GameObject* tutorialArrow = nullptr;
    engine::GameObject* slotWrapper = nullptr;
    engine::GameObject* slotWrapperEnemy = nullptr;
    engine::GameObject* slotWrapperUser = nullptr;
    // The ships placed in slots, as refs: the screen stays open over a reload.
    std::vector<Ship::ShipRef> activeShips;
    std::vector<Fight::Slot*> enemySlots;
    std::vector<Fight::Slot*> userSlots;
    engine::Slider* userHealth = nullptr;
    engine::Slider* enemyHealth = nullptr;
    Ui::OriginalText* userDamage = nullptr;
    Ui::OriginalText* enemyDamage = nullptr;
    engine::Text* userHealthTxt = nullptr;
    engine::Text* enemyHealthTxt = nullptr;
    // "Leave the fight?": asked when the close button is pressed during a fight, since leaving
    // keeps the munition spent. While it is open the fight waits.
    engine::GameObject* leaveAsk = nullptr;
    engine::Button* btnLeave = nullptr;
    engine::Button* btnStay = nullptr;
    std::unique_ptr<Fight::FightCalculation> fightCalculation;

    FightStart();
    ~FightStart() override;

    void Awake() override;
    void Update() override;

    // Opens with the pop every time, also over itself.
    void Show(std::int32_t fightId);
    // The result screen, and a leave the player confirmed.
    void Hide() { Close(); }
    // Every way the screen closes ends a fight under way without a result: nothing of a fight
    // that was left is paid, also when its last frames would fall in the closing animation.
    void Close() override;
    // During a fight the close button asks first; otherwise it closes.
    void CloseButton() override;
    void OnDisable() override;
    [[nodiscard]] bool Fighting() const;
    [[nodiscard]] bool AskingToLeave() const;
    void SetUserShips() override;
    [[nodiscard]] bool HasFreeSlot() const;
    [[nodiscard]] std::int32_t GetFreeSlot() const override;
    void SetGui() override;
    void FightDone(bool userWin) override;
    void CheckTutorial();

    // The enemy fleet as it stands: full health before the start, as it ended after the fight.
    [[nodiscard]] const std::vector<Fight::FightEnemy>& enemies() const { return enemies_; }

private:
    void StartFight();
    void AskToLeave(bool ask);
    void SetEnemyShips();
    void MakeShipCards();
    [[nodiscard]] std::size_t EnemyCount() const;
    void SetSide(engine::Slider* bar, engine::Text* label, Ui::OriginalText* damage,
                 const std::vector<Fight::Slot*>& slots);

    std::vector<Fight::FightEnemy> enemies_;
    std::vector<std::unique_ptr<Fight::FightEnemy>> userShips_;
};

}  // namespace Scripts::Screens::Overlay
