#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tweener.h"

namespace engine {
class GameObject;
}

namespace Scripts::Screens::Overlay {

// Raised for the window-close sound; sound answers it (the wiring table).
inline constexpr const char* kWindowCloseEvent = "windowClose";

// Shrinks the panel from its current scale to 0 over 0.2 s, then runs callback (which usually
// hides the screen, so it stays visible while it shrinks). Returns the playing tween.
std::shared_ptr<engine::Tweener> AnimationClose(engine::GameObject& panel, std::function<void()> callback,
                                                bool sound);

}  // namespace Scripts::Screens::Overlay
