#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace Scripts::Data {
class FightManager;
}

namespace Scripts::Fight {

class FightPreviewScreen;
class MapPoint;

// The campaign map the menu switches to: a scrolling column of points, one per fight, won,
// current or locked, and the button that goes to the next fight to be won.
class FightMap : public engine::Component {
public:
    static constexpr float SCROLL_SECONDS = 0.2f;

    engine::ScrollRect* scrollRect = nullptr;  // the map's own scroll view
    engine::GameObject* pointsWrapper = nullptr;
    Data::FightManager* fightManager = nullptr;
    engine::Button* btnNextFight = nullptr;
    FightPreviewScreen* fightPreview = nullptr;
    // In hierarchy order: point k (from 1) shows fight k.
    std::vector<MapPoint*> points;

    void Awake() override;

    void Show();
    void Hide();
    [[nodiscard]] bool visible() const;
    void SetPoints();
    // Scrolls vertically until the target sits in the middle of the view.
    void ScrollTo(engine::GameObject& target);

private:
    void NextFight();
};

}  // namespace Scripts::Fight
