/*
 * Explain ties a button's refused taps to whichever hint is current at that moment. Say then
 * writes the text, places the line and starts the countdown that Update runs until it hides the
 * line.
 */
#include "ui/ButtonHint.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Scripts::Ui {

ButtonHint* ButtonHint::current_ = nullptr;

void ButtonHint::Awake() {
    current_ = this;
    if (line && !text) text = line->GetComponentInChildren<engine::Text>(true);
}

void ButtonHint::OnDestroy() {
    // Another hint may have awoken since and taken the slot; it must stay registered.
    if (current_ == this) current_ = nullptr;
}

void ButtonHint::Update() {
    // Unscaled: a paused fight still lets the line go away.
    if (left_ <= 0) return;
    left_ -= engine::Time::Current().unscaledDeltaTime();
    if (left_ <= 0 && line) line->SetActive(false);
}

void ButtonHint::Say(const engine::Button& near, const std::string& what) {
    if (!line || !text || what.empty()) return;
    text->SetText(what);
    engine::GameObject& self = *line;
    const engine::Rect area = gameObject().WorldRect();
    const engine::Rect button = near.gameObject().WorldRect();
    const engine::Vec2 size = self.rect.sizeDelta;
    // Placed from the parent's lower left corner, by the line's own centre.
    self.rect.anchorMin = self.rect.anchorMax = {0, 0};
    self.rect.pivot = {0.5f, 0.5f};
    float y = button.y + button.height + kGap + size.y / 2;
    if (y + size.y / 2 > area.y + area.height) y = button.y - kGap - size.y / 2;
    // The line must fit inside the area, since std::clamp needs its lower bound not above its
    // upper.
    const float x = std::clamp(button.center().x, area.x + size.x / 2, area.x + area.width - size.x / 2);
    self.rect.anchoredPosition = {x - area.x, std::clamp(y, area.y + size.y / 2, area.y + area.height - size.y / 2) - area.y};
    left_ = kSeconds;
    self.SetActive(true);
}

void ButtonHint::Explain(engine::Button& button, std::function<std::string()> why) {
    button.AddRefusedListener([&button, why = std::move(why)] {
        if (ButtonHint* hint = Current()) hint->Say(button, why());
    });
}

}  // namespace Scripts::Ui
