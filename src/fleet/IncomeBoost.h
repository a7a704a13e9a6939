#pragma once
#include <cstdint>

#include "engine/ui/Color.h"

namespace Scripts::Ui {

// What the income label needs to know of a timed income boost. The boost itself lives in a
// higher layer (bonus/) and implements this; the scene hands it to the label.
class IncomeBoost {
public:
    [[nodiscard]] virtual bool isActive() const = 0;
    // The income multiplier while the boost runs.
    [[nodiscard]] virtual std::int32_t getBonus() const = 0;
    // The label's colour while the boost runs.
    [[nodiscard]] virtual engine::Color BoostColor() const = 0;

protected:
    ~IncomeBoost() = default;
};

}  // namespace Scripts::Ui
