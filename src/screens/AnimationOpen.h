#pragma once
#include <memory>

#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

namespace Scripts::Screens::Overlay {

// Raised for the window-open sound; sound answers it (the wiring table).
inline constexpr const char* kWindowOpenEvent = "windowOpen";

// The pop every overlay screen opens with: scale 0 -> 1.1 (0.15 s) -> 1.0 (0.075 s).
// Returns the playing sequence, or null without any animation or sound when `run` is false
// (the screen is already visible and only refreshes its content).
std::shared_ptr<engine::Sequence> AnimationOpen(engine::GameObject& panel, bool run, bool sound);

}  // namespace Scripts::Screens::Overlay
