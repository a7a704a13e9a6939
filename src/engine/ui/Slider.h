#pragma once
#include "engine/Component.h"
#include "engine/ui/Color.h"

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

    // How the renderer draws the bar: the empty track, then the part filled up to the value.
    Color backgroundColor{0.08f, 0.16f, 0.28f, 0.7f};
    Color fillColor{0.36f, 0.78f, 0.33f, 1};

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
