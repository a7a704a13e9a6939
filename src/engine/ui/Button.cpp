/*
 * Turns pointer events and the interactable flag into one visual state, and runs the button's
 * listeners. Handlers first set their flag, then Refresh derives the state and hands it to
 * DoStateTransition, which swaps materials; the tint is looked up separately from the stored
 * state. greyed_ carries the replaced materials from disabling to enabling.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::OnEnable() {
    pressed_ = false;
    hovered_ = false;
    Refresh();
}

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Otherwise a press held during disabling would show as Pressed once the button is enabled
    // again.
    if (!value) pressed_ = false;
    Refresh();
}

void Button::InvokeClick() {
    // Copy: an action may rebind the button (screens re-fill their lists on click).
    auto actions = onClick_;
    for (auto& action : actions) action();
}

void Button::InvokeRefused() {
    auto actions = onRefused_;
    for (auto& action : actions) action();
}

void Button::Click() {
    OnPointerDown();
    // Read between the two listener rounds: a down listener that disables the button prevents the
    // click, an up listener that does so is too late.
    bool clickable = interactable_ && isActiveAndEnabled();
    OnPointerUp();
    if (clickable) InvokeClick();
}

void Button::OnPointerDown() {
    pressed_ = true;
    auto actions = onDown_;
    for (auto& action : actions) action();
    Refresh();
}

void Button::OnPointerUp() {
    pressed_ = false;
    auto actions = onUp_;
    for (auto& action : actions) action();
    Refresh();
}

void Button::OnPointerEnter() {
    hovered_ = true;
    Refresh();
}

void Button::OnPointerExit() {
    hovered_ = false;
    Refresh();
}

Color Button::CurrentTint() const {
    switch (state_) {
        case State::Normal: return colors.normal;
        case State::Highlighted: return colors.highlighted;
        case State::Pressed: return colors.pressed;
        case State::Selected: return colors.selected;
        case State::Disabled: return colors.disabled;
    }
    return colors.normal;
}

void Button::Refresh() {
    // Disabled outranks both pointer flags; with pressed_ and hovered_ both true the result is
    // Pressed, and releasing then gives Highlighted.
    State next = !interactable_ ? State::Disabled
                 : pressed_     ? State::Pressed
                 : hovered_     ? State::Highlighted
                                : State::Normal;
    // Disabled passes through even when unchanged, so labels added since then are greyed too.
    if (next == state_ && next != State::Disabled) return;
    state_ = next;
    DoStateTransition(next);
}

void Button::DoStateTransition(State state) {
    // The target may be unset yet: a layout can disable a button before it wakes.
    Image* target = targetGraphic ? targetGraphic : GetComponent<Image>();
    const auto labels = gameObject().GetComponentsInChildren<Text>(true);
    if (state != State::Disabled) {
        // Only labels still under the button are given back (one may have gone meanwhile).
        if (auto it = greyed_.find(target); target && it != greyed_.end()) target->material = it->second;
        for (Text* text : labels)
            if (auto it = greyed_.find(text); it != greyed_.end()) text->fontMaterial = it->second;
        greyed_.clear();
        return;
    }
    // emplace fails for a graphic already recorded, so a repeated pass does not overwrite its
    // saved material with Gray.
    if (target && greyed_.emplace(target, target->material).second) target->material = Material::Gray;
    for (Text* text : labels)
        if (greyed_.emplace(text, text->fontMaterial).second) text->fontMaterial = Material::Gray;
}

}  // namespace engine
