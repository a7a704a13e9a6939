/*
 * Gives a tab button the sprite that matches its selected state.
 */
#include "screens/TabLook.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Scripts::Screens::Overlay {

void TabLook::Show(engine::Button* tab, bool selected) const {
    if (!tab) return;
    // The target graphic wins; without one, the button's own image is used.
    engine::Image* image = tab->targetGraphic ? tab->targetGraphic : tab->GetComponent<engine::Image>();
    if (image) image->sprite = selected ? active : inactive;
}

}  // namespace Scripts::Screens::Overlay
