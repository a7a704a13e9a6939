#pragma once

namespace engine {

// Curves a tween's progress. Every curve maps 0 to 0 and 1 to 1 and never runs backwards, so a
// sequence can warp its whole timeline with one without reordering its children.
enum class Ease { Linear, InOutCubic, InOutQuad, OutQuad, InQuad, OutCubic };

// Screen animations and fades that set no curve decelerate into their end value.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress for a normalised time; t outside 0..1 is clamped.
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace engine
