/*
 * Opens a panel with a two-step pop: ScaleTo builds each step, and AnimationOpen chains them and
 * raises the open event on request.
 */
#include "screens/AnimationOpen.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "core/GameEvent.h"
#include "engine/AssetRegistry.h"

namespace Scripts::Screens::Overlay {
namespace {

constexpr float kOvershoot = 1.1f;
constexpr float kGrowSeconds = 0.15f;
constexpr float kSettleSeconds = 0.075f;

std::shared_ptr<engine::Tweener> ScaleTo(engine::GameObject& panel, float from, float to, float seconds,
                                         bool applyNow) {
    auto tween = engine::Tweens::To([&panel] { return panel.rect.localScale.x; },
                                    [&panel](float s) { panel.rect.SetUniformScale(s); }, to, seconds);
    tween->From(from, applyNow);
    // The lambdas above refer to the panel, so each step is tied to its lifetime.
    tween->SetTarget(panel.lifetime());
    return tween;
}

}  // namespace

std::shared_ptr<engine::Sequence> AnimationOpen(engine::GameObject& panel, bool run, bool sound) {
    if (!run) return nullptr;
    auto sequence = engine::Sequence::Create();
    // Applied at once, so the panel does not show at its old size before the sequence starts.
    sequence->Append(ScaleTo(panel, 0, kOvershoot, kGrowSeconds, true));
    // Not applied yet: setting 1.1 now would overwrite the 0 just set.
    sequence->Append(ScaleTo(panel, kOvershoot, 1, kSettleSeconds, false));
    sequence->SetTarget(panel.lifetime());
    if (sound)
        if (auto* event = engine::AssetRegistry::Current().Find<Objects::GameEvent>(kWindowOpenEvent)) event->Rais();
    return sequence;
}

}  // namespace Scripts::Screens::Overlay
