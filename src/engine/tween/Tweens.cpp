/*
 * Builds tweens from bare getters, setters and numbers, and hands the value tweens to the manager
 * current at the time of the call.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {
namespace {

template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    // Add takes its own copy of the pointer, so manager and caller share the tween.
    TweenManager::Current().Add(tween);
    return tween;
}

}  // namespace

std::shared_ptr<Tweener> To(Tweener::Getter getter, Tweener::Setter setter, float end, float duration) {
    return Register(std::make_shared<Tweener>(std::move(getter), std::move(setter), end, duration));
}

std::shared_ptr<Vec2Tweener> To(Vec2Tweener::Getter getter, Vec2Tweener::Setter setter, Vec2 end,
                                float duration) {
    return Register(std::make_shared<Vec2Tweener>(std::move(getter), std::move(setter), end, duration));
}

std::shared_ptr<Tweener> FromTo(Tweener::Setter setter, float from, float to, float duration) {
    // A null getter is enough here: From marks the start as given, so OnStart never reads one.
    auto tween = std::make_shared<Tweener>(nullptr, std::move(setter), to, duration);
    tween->From(from);
    return Register(std::move(tween));
}

TweenHandle Delay(float seconds) {
    auto timer = Sequence::Create();
    timer->AppendInterval(seconds);
    return timer;
}

}  // namespace engine::Tweens
