#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Layout.h"
#include "fight/FightPreviewScreen.h"
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
}
namespace Scripts::Data {
class Fight;
class FightManager;
}  // namespace Scripts::Data

namespace Scripts::Screens::Overlay {

// Presents a fight before it is fought: its number, the enemy ships, the rewards, and the start,
// offered only while there is munition for it.
class FightPreview : public OverlayBase, public Fight::FightPreviewScreen {
public:
    engine::Text* txtLvlText = nullptr;
    std::unique_ptr<engine::Template> enemyTemplate;
    std::unique_ptr<engine::Template> rewardTemplate;
    engine::Button* btnStart = nullptr;
    engine::GameObject* enemiesWrapper = nullptr;
    engine::GameObject* rewardsWrapper = nullptr;
    Data::FightManager* fightManager = nullptr;
    Objects::DoubleValue* munition = nullptr;
    engine::GameObject* tutorialArrow = nullptr;
    Data::Fight* fight = nullptr;

    FightPreview() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;
    void Show(std::int32_t fightId) override;
    void OnMunitionUpdate();
    void CheckTutorial();

private:
    void ShowFight();
};

}  // namespace Scripts::Screens::Overlay
