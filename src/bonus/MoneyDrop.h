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
//
// It lies on the map itself (scrolling and zooming with it): when its wait is over it lands on a
// free spot of the sea in sight, clear of every dock and building and where nothing covers it.
// While no such spot shows (a screen covers the map) it waits, looking again now and then.
class MoneyDrop : public engine::Component {
public:
    static constexpr int kMinWait = 40;
    static constexpr int kMaxWaitExclusive = 120;
    static constexpr int kSecondsPaid = 10;
    // How often a drop that found no free spot looks again, in seconds of game time.
    static constexpr float kLookAgainSeconds = 0.5f;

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

    // Moves the drop onto the free spot of the map in sight nearest the view's centre, clear of
    // the other things on the map by a margin, and says whether it found one. Off a scroll view
    // it stays where it was put.
    bool Place();
    [[nodiscard]] bool waitingForRoom() const { return waitingForRoom_; }

private:
    void Click();
    void SetNext();
    void ResetState();
    void Appear();
    // The amount keeps its authored size on screen whatever the zoom, so it stays readable.
    void KeepAmountSize();

    bool waitingForRoom_ = false;
    float lookAgainIn_ = 0;
};

}  // namespace Scripts::Bonus
