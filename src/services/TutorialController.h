#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "core/TutorialStep.h"
#include "data/Building.h"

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
    Objects::GameEvent* tutorialIncrease = nullptr;
    // The map's buildings, so the counter sees whether the Shipyard and the Fort are bought.
    // A type not listed here is taken at its step's word: that step waits for its purchase.
    std::vector<Data::Building*> buildings;

    void increase(std::int32_t step) override;
    void decrease(std::int32_t step);
    [[nodiscard]] bool isDone() const { return currentStep > STEP_11; }
    // Runs after every load; a new game (step 0) gets the starter ship, found, bought and docked.
    void StartTutorial();

private:
    void Move(std::int32_t to);
    // The step to do from `step` on: steps whose goal is reached already are passed.
    [[nodiscard]] std::int32_t Passed(std::int32_t step) const;
    // The step a loaded save resumes at: Passed, after a step that needs a building not bought
    // went back to the step that buys it.
    [[nodiscard]] std::int32_t Restored(std::int32_t step) const;
    // Whether the map's building of the type is bought; nullopt when it was not given.
    [[nodiscard]] std::optional<bool> Bought(Data::Building::Type type) const;
    void Check();
    void HandOutStarterShip();
};

}  // namespace Scripts::Controller
