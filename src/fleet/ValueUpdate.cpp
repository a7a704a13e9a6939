/*
 * Writes the formatted amount into the label at Start and on each UpdateText call; a changed
 * amount shows only after such a call.
 */
#include "fleet/ValueUpdate.h"

#include "core/DoubleValue.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Scripts::Ui {

void ValueUpdate::Awake() {
    text = gameObject().GetComponent<engine::Text>();
}

void ValueUpdate::Start() {
    UpdateText();
}

void ValueUpdate::UpdateText() {
    if (!text || !value) return;
    text->SetText(Utils::FormatNumber(value->value()));
}

}  // namespace Scripts::Ui
