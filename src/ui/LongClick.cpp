#include "ui/LongClick.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace Scripts::Ui {
namespace {
// The press waits this many repeat intervals before the first repeated click.
constexpr double kStartDelaySteps = 5;
// The fixed step is a float (0.02f is a hair under 0.02): without slack the first repeat would
// slip one step late, to 0.32 s.
constexpr double kSlack = 1e-6;
}  // namespace

void LongClick::Awake() {
    btn = GetComponent<engine::Button>();
    if (!btn) return;
    btn->AddPointerDownListener([this] { OnPointerDown(); });
    btn->AddPointerUpListener([this] { OnPointerUp(); });
}

void LongClick::OnPointerDown() {
    const engine::Time& time = engine::Time::Current();
    lastEventData = {time.time(), time.frameCount()};
    running = true;
    holdTime = -kStartDelaySteps * waitTime;
}

void LongClick::OnPointerUp() {
    running = false;
}

void LongClick::OnDisable() {
    // A hidden button gets no pointer-up; it must not resume clicking when shown again.
    running = false;
}

void LongClick::FixedUpdate() {
    if (!running) return;
    holdTime += engine::Time::Current().fixedDeltaTime();
    if (holdTime + kSlack < waitTime) return;
    holdTime -= waitTime;
    if (btn && btn->interactable()) btn->InvokeClick();
}

}  // namespace Scripts::Ui
