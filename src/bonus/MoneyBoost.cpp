#include "bonus/MoneyBoost.h"

#include <algorithm>
#include <cstdint>

#include "core/GameEvent.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/Progress.h"

namespace Scripts::Bonus {

// Times are 64-bit; what is left of a boost is at most MaxRemaining unless the clock jumped, and
// then it is held to the 32-bit range instead of wrapping.
std::int32_t MoneyBoost::Remaining() const {
    std::int64_t left = 0;
    if (__builtin_sub_overflow(endTime, Utils::timestamp(), &left)) left = endTime > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

void MoneyBoost::onVideoDone() {
    const std::int64_t now = Utils::timestamp();
    const std::int64_t start = std::max(now, endTime);
    endTime = std::min<std::int64_t>(start + durationInSeconds, now + MaxRemaining());
    RaiseChanged();
    check();
}

void MoneyBoost::check() {
    const bool active = isActive();
    if (timer) Show(&timer->gameObject(), active);
    const bool timerHidden = !timer || !timer->gameObject().activeSelf();
    if (menuText) Show(&menuText->gameObject(), timerHidden);
    if (shiny) Show(&shiny->gameObject(), timerHidden);
    Show(iconTopBar, active);
    SetGui();
}

void MoneyBoost::SetGui() {
    if (endTime <= 0) return;
    // At the end second itself the boost still runs with nothing left; it stops on the tick after.
    if (Remaining() < 0) {
        endTime = 0;
        RaiseChanged();
        check();
        return;
    }
    if (progress && progress->outerProgress) progress->outerProgress->SetValue(static_cast<float>(Remaining()));
    if (timer) timer->SetText(Utils::formatDuration(Remaining()));
}

void MoneyBoost::Load(std::int64_t savedEndtime) {
    endTime = savedEndtime;
    check();
    RaiseChanged();
}

void MoneyBoost::Start() {
    if (timer) Show(&timer->gameObject(), false);
    check();
    RaiseChanged();
    if (progress && progress->outerProgress) progress->outerProgress->SetMaxValue(static_cast<float>(MaxRemaining()));
    if (!shiny) return;
    engine::Shine* effect = shiny;
    auto life = shiny->gameObject().lifetime();
    pulse_ = engine::Tweens::FromTo([effect](float f) { effect->factor = f; }, 0.3f, 0.7f, 3.0f);
    pulse_->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad).SetTarget(life);
}

void MoneyBoost::RaiseChanged() {
    if (boostChanged) boostChanged->Rais();
}

void MoneyBoost::Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace Scripts::Bonus
