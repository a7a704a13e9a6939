/*
 * Declares a purchase prompt whose caller decides what confirming does. Awake wires the button to
 * the private Confirm, and Show supplies the action and the contents.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/LargeNumber.h"
#include "screens/OverlayBase.h"

namespace engine {
class Image;
}
namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// Asks before premium is spent: the amount bought and its premium price.
class ShopConfirmScreen : public OverlayBase {
public:
    // These widget pointers may be null; the code skips whichever is missing.
    Ui::OriginalText* txtValue = nullptr;
    Ui::OriginalText* txtConfirm = nullptr;
    engine::Image* image = nullptr;
    engine::Button* btnConfirm = nullptr;
    // Replaced by each Show.
    std::function<void()> confirmAction;

    ShopConfirmScreen() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;
    void Show(const LargeNumber& value, const std::string& sprite, std::int32_t price,
              std::function<void()> callback);

private:
    void Confirm();
};

}  // namespace Scripts::Screens::Overlay
