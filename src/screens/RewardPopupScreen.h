#pragma once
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

// What a purchase gave. Closing it runs its action once (the particles of what was bought).
class RewardPopupScreen : public OverlayBase {
public:
    Ui::OriginalText* txtValue = nullptr;
    engine::Image* image = nullptr;
    std::function<void()> confirmAction;

    RewardPopupScreen() : OverlayBase(OverlayStyles::Standard) {}

    void Show(const LargeNumber& value, const std::string& sprite, std::function<void()> callback);
    void Close() override;
};

}  // namespace Scripts::Screens::Overlay
