#pragma once
#include <memory>

#include "engine/Vec2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

// Shorthands that make a playing tween and register it with TweenManager::Current(). The handle
// may be dropped: the manager keeps the tween alive until it is done.
namespace engine::Tweens {

std::shared_ptr<Tweener> To(Tweener::Getter getter, Tweener::Setter setter, float end, float duration);
std::shared_ptr<Vec2Tweener> To(Vec2Tweener::Getter getter, Vec2Tweener::Setter setter, Vec2 end,
                                float duration);
// For a number that lives only in the tween: no getter, `from` applied at once.
std::shared_ptr<Tweener> FromTo(Tweener::Setter setter, float from, float to, float duration);
// A timer: nothing but its completion action, after `seconds`.
TweenHandle Delay(float seconds);

}  // namespace engine::Tweens
