#pragma once
#include "engine/Component.h"

namespace engine {

// A bar whose fill shows value between minValue and maxValue; the value is kept in range.
class Slider : public Component {
public:
    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    [[nodiscard]] float value() const { return value_; }
    void SetMinValue(float v) { min_ = v; SetValue(value_); }
    void SetMaxValue(float v) { max_ = v; SetValue(value_); }
    void SetValue(float v) { value_ = v < min_ ? min_ : (v > max_ ? max_ : v); }
    // 0..1 position of the value inside the range.
    [[nodiscard]] float normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
