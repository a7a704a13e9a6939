/*
 * Opens and closes an overlay as its style asks: Open plays the pop and activates the object,
 * Close plays the shrink and then hides it. The Closed hook runs last, when the screen is already
 * inactive, so a derived screen may open again from it.
 */
#include "screens/OverlayBase.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"

namespace Scripts::Screens::Overlay {

void OverlayBase::Awake() {
    if (btnClose) btnClose->AddListener([this] { CloseButton(); });
}

engine::GameObject& OverlayBase::panel() {
    return rectTransform ? *rectTransform : gameObject();
}

void OverlayBase::Open() {
    closing_ = false;
    // Read before SetActive(true) below; afterwards the screen would count as shown and WhenHidden
    // could not pop.
    const bool hidden = !gameObject().activeSelf();
    switch (style_.opening) {
        case OverlayStyle::Opening::WhenHidden:
            AnimationOpen(panel(), hidden, style_.openSound);
            break;
        case OverlayStyle::Opening::Always:
            AnimationOpen(panel(), true, style_.openSound);
            break;
        case OverlayStyle::Opening::None:
            break;
    }
    gameObject().SetActive(true);
}

void OverlayBase::Close() {
    closing_ = true;
    if (style_.opening == OverlayStyle::Opening::None) {
        HideNow();
        Closed();
        return;
    }
    auto life = gameObject().lifetime();
    AnimationClose(
        panel(),
        [this, life] {
            // The screen can be destroyed while the shrink still runs; the token is tested before
            // this is touched.
            if (life.expired()) return;
            gameObject().SetActive(false);
            Closed();
        },
        style_.closeSound);
    if (style_.hideAtOnce) HideNow();
}

void OverlayBase::HideNow() {
    gameObject().SetActive(false);
}

}  // namespace Scripts::Screens::Overlay
