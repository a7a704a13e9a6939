/*
 * A plain pair of floats with value arithmetic, in which everything but the compound addition
 * returns a new result and leaves its operands alone.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    // Exact comparison without tolerance, so results that differ only by rounding are unequal.
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    constexpr Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped: from 2 to 6, 1.5 gives 8.
    [[nodiscard]] static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

}  // namespace engine
