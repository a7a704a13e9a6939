#pragma once
#include <cstdint>

#include "core/Singleton.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Controller {

// The tutorial's step counter, and the starter ship a new game begins with. Components that
// point at a step read currentStep and call increase with their step when its action is done.
class TutorialController : public Singleton<TutorialController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.TutorialController";
    static constexpr std::int32_t STEP_1 = 1;
    static constexpr std::int32_t STEP_2 = 2;
    static constexpr std::int32_t STEP_3 = 3;
    static constexpr std::int32_t STEP_4 = 4;
    static constexpr std::int32_t STEP_5 = 5;
    static constexpr std::int32_t STEP_6 = 6;
    static constexpr std::int32_t STEP_7 = 7;
    static constexpr std::int32_t STEP_8 = 8;
    static constexpr std::int32_t STEP_9 = 9;
    static constexpr std::int32_t STEP_10 = 10;
    static constexpr std::int32_t STEP_11 = 11;
    static constexpr std::int32_t STEP_LAST = 12;
    // The ship kind a new game hands out ("Ship_1"); start-up checks it exists.
    static constexpr std::int32_t kStarterShipId = 1;

    std::int32_t currentStep = 0;
    Objects::GameEvent* tutorialIncrease = nullptr;

    // Moves on only when `step` is the awaited one, so each action counts once.
    void increase(std::int32_t step);
    void decrease(std::int32_t step);
    [[nodiscard]] bool isDone() const { return currentStep > STEP_11; }
    // Runs after every load; a new game (step 0) gets the starter ship, found, bought and docked.
    void StartTutorial();

private:
    void Move(std::int32_t to);
    void Check();
    void HandOutStarterShip();
};

}  // namespace Scripts::Controller
