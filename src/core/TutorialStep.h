#pragma once
#include <cstdint>

#include "core/Latest.h"

namespace Scripts::Controller {

// The tutorial as the docks, ships and screens below the services see it: the step it stands at,
// and the report that the action a step waits for is done. TutorialController implements it;
// the arrows refresh when it raises tutorialIncrease.
class TutorialStep : public Latest<TutorialStep> {
public:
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
    // The ship kind a new game hands out ("Ship_1"); entering step 4 lends its cards for step 5.
    static constexpr std::int32_t kStarterShipId = 1;

    std::int32_t currentStep = 0;

    // Moves on only when `step` is the awaited one, so each action counts once.
    virtual void increase(std::int32_t step) = 0;

    // The step of the game's tutorial; -1 while the game has none.
    [[nodiscard]] static std::int32_t Step() {
        const TutorialStep* tutorial = Current();
        return tutorial ? tutorial->currentStep : -1;
    }
    // Reports `step` done to the game's tutorial, if there is one.
    static void Done(std::int32_t step) {
        if (TutorialStep* tutorial = Current()) tutorial->increase(step);
    }

protected:
    ~TutorialStep() = default;
};

}  // namespace Scripts::Controller
