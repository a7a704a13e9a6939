#pragma once
#include <cstdint>

#include "core/Singleton.h"
#include "core/TutorialStep.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Controller {

// The tutorial's step counter, and the starter ship a new game begins with. Components that
// point at a step read currentStep and call increase with their step when its action is done
// (those below the services through TutorialStep).
class TutorialController : public Singleton<TutorialController>, public TutorialStep {
public:
    static constexpr const char* kClassName = "Scripts.Controller.TutorialController";
    // The ship kind a new game hands out ("Ship_1"); start-up checks it exists.
    static constexpr std::int32_t kStarterShipId = 1;

    Objects::GameEvent* tutorialIncrease = nullptr;

    void increase(std::int32_t step) override;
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
