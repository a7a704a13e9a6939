#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Scripts::Data {
class FightManager;
}

namespace Scripts::Fight {

class FightMap;

// One point of the campaign map: the fight's number and whether it is won, current or locked;
// the current one also shows its enemy ships and pulses. Won and current points open the preview.
class MapPoint : public engine::Component {
public:
    engine::Button* button = nullptr;  // the point's own
    engine::Animator* animator = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Image* image = nullptr;
    std::string sprite;          // won
    std::string spriteSelected;  // current
    std::string imageQuestion;   // locked
    engine::GameObject* imageChecked = nullptr;
    Data::FightManager* fightManager = nullptr;
    engine::GameObject* tutorialArrow = nullptr;
    std::vector<engine::Image*> ships;  // enemy pictures, under one parent
    FightMap* fightMap = nullptr;       // found above the point

    void Awake() override;

    [[nodiscard]] std::int32_t fightId() const { return fightId_; }
    void SetFight(std::int32_t id);
    void CheckTutorial();

private:
    void ShowShips(std::int32_t id, bool current);
    void ShowFight();

    std::int32_t fightId_ = 0;
};

}  // namespace Scripts::Fight
