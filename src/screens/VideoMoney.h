#pragma once
#include "bonus/MoneyVideoScreen.h"
#include "screens/OverlayBase.h"

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// The money video's reward: the whole screen is its close button.
class VideoMoney : public OverlayBase, public Bonus::MoneyVideoScreen {
public:
    Ui::OriginalText* txtCredits = nullptr;

    VideoMoney() : OverlayBase(OverlayStyles::Standard) {}

    void Show(const LargeNumber& credits) override;
};

}  // namespace Scripts::Screens::Overlay
