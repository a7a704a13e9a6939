#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Controller {

// Refills munition by one every refillDuration seconds of wall-clock time up to MAX, also while
// the game is closed: the refill clock is a time stamp, caught up on the first tick after a load.
// Rewards that add munition (videos, purchases) add to the value directly and may pass MAX.
class MunitionController : public engine::Component {
public:
    static constexpr std::int32_t FIGHT_PRICE = 2;
    static constexpr std::int32_t MAX = 25;

    Objects::DoubleValue* munition = nullptr;
    // Display; either may be missing from a scene.
    Ui::OriginalText* munitionText = nullptr;
    engine::Text* munitionCountdown = nullptr;
    std::int32_t refillDuration = 600;
    std::int64_t nextRefill = 0;

    void Awake() override;
    void OnGameTick();
    void OnMunitionUpdate() { SetGui(); }
    [[nodiscard]] std::map<std::string, std::int64_t> Save() const { return {{"nextRefill", nextRefill}}; }
    // `awayStart`: where the time away since the save starts. A schedule due before it was set
    // on a clock that has since been put right, and restarts one period after it.
    void Load(const std::map<std::string, std::int64_t>& data,
              std::int64_t awayStart = std::numeric_limits<std::int64_t>::min());

private:
    void SetGui();
    void KeepWithinOnePeriod(std::int64_t now);
    // Whole periods from nextRefill up to now (the count of strict passes of the schedule).
    [[nodiscard]] std::int64_t PassedPeriods(std::int64_t now) const;
    [[nodiscard]] bool Full() const;
    [[nodiscard]] std::int32_t SecondsToRefill() const;
};

}  // namespace Scripts::Controller
