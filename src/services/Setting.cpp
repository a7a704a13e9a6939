/*
 * Shows one of two buttons according to a boolean value and flips that value when either is
 * clicked, then matches the buttons to it again.
 */
#include "services/Setting.h"

#include "core/BoolValue.h"
#include "engine/ui/Button.h"

namespace Scripts::Ui {

void Setting::Awake() {
    if (btnActive) btnActive->AddListener([this] { Change(); });
    if (btnInActive) btnInActive->AddListener([this] { Change(); });
    CheckButton();
}

void Setting::OnEnable() {
    CheckButton();
}

void Setting::Change() {
    if (boolValue) boolValue->switchValue();
    CheckButton();
}

void Setting::CheckButton() {
    // A missing value counts as off, so btnInActive is shown.
    const bool on = boolValue && boolValue->isActive();
    if (btnActive) btnActive->gameObject().SetActive(on);
    if (btnInActive) btnInActive->gameObject().SetActive(!on);
}

}  // namespace Scripts::Ui
