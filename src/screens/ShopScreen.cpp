/*
 * Opens and closes the shop overlay together with its menu entry, and plays the error panel as one
 * timed sequence: opening animation, pause, closing animation, then hiding. The panel starts
 * hidden and is reused for every error.
 */
#include "screens/ShopScreen.h"

#include "engine/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "screens/AnimationClose.h"
#include "screens/AnimationOpen.h"
#include "screens/Menu.h"

namespace Scripts::Screens::Overlay {

void ShopScreen::Awake() {
    OverlayBase::Awake();
    if (rectTransformError) rectTransformError->SetActive(false);
}

void ShopScreen::Show() {
    Open();
    if (auto* menu = Ui::Menu::Instance()) menu->Activate(Ui::Menu::Item::Shop);
}

void ShopScreen::Close() {
    if (auto* menu = Ui::Menu::Instance()) menu->Close();
    OverlayBase::Close();
}

void ShopScreen::ShowError() {
    if (!rectTransformError) return;
    engine::GameObject& panel = *rectTransformError;
    panel.SetActive(true);
    // The last callback holds a plain reference to the panel. This token tells it whether the
    // panel still exists; once expired, the reference is not touched.
    auto life = panel.lifetime();
    auto sequence = engine::Sequence::Create();
    sequence->Append(AnimationOpen(panel, true, true));
    sequence->AppendInterval(kErrorStaySeconds);
    // Built now, so its sound starts with the opening one.
    sequence->Append(AnimationClose(
        panel,
        [&panel, life] {
            if (!life.expired()) panel.SetActive(false);
        },
        true));
    sequence->SetTarget(life);
}

}  // namespace Scripts::Screens::Overlay
