#pragma once
#include <memory>
#include <span>

#include "engine/Component.h"
#include "data/LootboxPayout.h"
#include "engine/Layout.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Scripts::Data {
class Fight;
}
namespace Scripts::Fight {
class FightEnemy;
}

namespace Scripts::Screens::Overlay {

// The result of a fight: "Victory" with the rewards to claim, or "Defeat"; the enemy cards mark
// the ships that were destroyed. Closing it also closes the setup screen underneath. A win's
// chests were paid with the win: Claim only opens them on screen.
class FightDone : public OverlayBase {
public:
    engine::Text* txtBanner = nullptr;
    std::unique_ptr<engine::Template> enemyTemplate;
    std::unique_ptr<engine::Template> rewardTemplate;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnOk = nullptr;
    engine::GameObject* enemiesWrapper = nullptr;
    engine::GameObject* rewardsWrapper = nullptr;
    engine::GameObject* defeatedWrapper = nullptr;
    Data::Fight* fight = nullptr;

    // A reward, not a window the player opened: no window sound on opening.
    FightDone() : OverlayBase(OverlayStyles::QuietOpening) {}

    void Awake() override;
    // `enemies` is the enemy fleet as the fight left it; `chest` what the win paid (none on a loss).
    void Show(Data::Fight& lastFight, bool win, std::span<const Fight::FightEnemy> enemies,
              Data::LootboxPayout chest = {});

private:
    void Claim();
    void Hide();

    Data::LootboxPayout chest_;
};

}  // namespace Scripts::Screens::Overlay
