/*
 * Awake collects the images, labels and label switchers once, and each state change repaints from
 * those lists. Children added later are therefore not greyed. Enabling restores the label colours
 * seen at Awake, so a colour set afterwards is overwritten by the next transition.
 */
#include "ui/CalvexButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MaterialSwitcher.h"

namespace Scripts::Ui {

void CalvexButton::Awake() {
    engine::Button::Awake();
    materialSwitcher = GetComponent<MaterialSwitcher>();
    images = gameObject().GetComponentsInChildren<engine::Image>(true);
    texts = gameObject().GetComponentsInChildren<engine::Text>(true);
    for (engine::Text* text : texts) {
        textColors[text] = text->color;
        if (auto* sw = text->gameObject().GetComponent<MaterialSwitcher>()) textMaterial[text] = sw;
    }
}

void CalvexButton::DoStateTransition(State state) {
    // Its switchers say what greys; without one it greys as a plain button does.
    if (!materialSwitcher) return engine::Button::DoStateTransition(state);
    const bool disabled = state == State::Disabled;
    // Set before ApplyImages, so a target that is also a listed image with its own switcher ends
    // with that switcher's material.
    if (targetGraphic) targetGraphic->material = materialSwitcher->For(disabled);
    ApplyTexts(disabled);
    ApplyImages(disabled);
}

void CalvexButton::ApplyTexts(bool disabled) {
    for (engine::Text* text : texts) {
        // A label without its own switcher keeps its material and only fades.
        bool colorSwitch = true;
        if (auto it = textMaterial.find(text); it != textMaterial.end()) {
            text->fontMaterial = it->second->For(disabled);
            colorSwitch = it->second->textColorSwitch;
        }
        text->color = disabled && colorSwitch ? kDisabledTextColor : textColors[text];
    }
}

void CalvexButton::ApplyImages(bool disabled) {
    for (engine::Image* image : images) {
        auto* own = image->gameObject().GetComponent<MaterialSwitcher>();
        // The fallback is non-null here, as DoStateTransition returns early without a switcher.
        image->material = (own ? own : materialSwitcher)->For(disabled);
    }
}

}  // namespace Scripts::Ui
