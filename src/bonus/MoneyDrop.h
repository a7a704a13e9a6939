#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine
namespace Scripts::Objects {
class DoubleValue;
class GameEvent;
}  // namespace Scripts::Objects

namespace Scripts::Bonus {

// A collectible that turns up on the map after 40 to 119 s of game time while the fleet earns,
// and pays ten seconds of income when tapped.
class MoneyDrop : public engine::Component {
public:
    static constexpr int kMinWait = 40;
    static constexpr int kMaxWaitExclusive = 120;
    static constexpr int kSecondsPaid = 10;

    engine::Image* image = nullptr;
    engine::Button* btn = nullptr;
    engine::Animator* animator = nullptr;
    engine::Text* txtCredits = nullptr;
    Objects::DoubleValue* credits = nullptr;
    Objects::GameEvent* playSound = nullptr;
    // Seconds of game time until the collectible shows; negative while shown and until reset.
    double nextShow = 0;

    void Awake() override;
    void Update() override;

private:
    void Click();
    void SetNext();
    void ResetState();
};

}  // namespace Scripts::Bonus
