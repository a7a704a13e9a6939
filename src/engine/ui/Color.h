/*
 * A colour of four floats, opaque white by default, compared exactly and copied with another alpha
 * by WithAlpha.
 */
#pragma once

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(const Color&, const Color&) = default;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

}  // namespace engine
