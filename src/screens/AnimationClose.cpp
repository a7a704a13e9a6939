/*
 * Closes a panel by tweening its uniform scale to 0, raising the close event on request.
 */
#include "screens/AnimationClose.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"

namespace Scripts::Screens::Overlay {
namespace {
constexpr float kShrinkSeconds = 0.2f;
}

std::shared_ptr<engine::Tweener> AnimationClose(engine::GameObject& panel, std::function<void()> callback,
                                                bool sound) {
    // If no such event is registered, the panel still shrinks, only without the sound.
    if (sound)
        if (auto* event = engine::AssetRegistry::Current().Find<Objects::GameEvent>(kWindowCloseEvent)) event->Rais();
    auto tween = engine::Tweens::To([&panel] { return panel.rect.localScale.x; },
                                    [&panel](float s) { panel.rect.SetUniformScale(s); }, 0, kShrinkSeconds);
    // The lambdas hold the panel by reference, so the tween is tied to its lifetime.
    tween->SetTarget(panel.lifetime());
    if (callback) tween->OnComplete(std::move(callback));
    return tween;
}

}  // namespace Scripts::Screens::Overlay
