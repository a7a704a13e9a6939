#pragma once
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Scripts::Ui {
class Menu;
class Progress;
}  // namespace Scripts::Ui

namespace Scripts::Screens::Overlay {

// The money boost screen: a video starts or extends the boost; the bars show the time left and
// what one more video would add. Its close button (the overlay's btnClose) is OnButtonCloseClick.
class BonusMoney : public OverlayBase {
public:
    static constexpr const char* kRemainPattern = "Remaining time: {0}";

    engine::Button* playButton = nullptr;
    engine::Text* remainText = nullptr;
    // Outer bar: the time left; inner bar: the time left after one more video.
    Ui::Progress* progress = nullptr;
    Ui::Menu* menu = nullptr;
    // Set by the booster building before its first opening, so that opening plays no video by
    // itself; every Show clears it.
    bool noVideoOnOpen = false;

    BonusMoney() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;
    void OnEnable() override;

    void Show();
    // Answers a finished video while the screen is open (its listener sits on the screen).
    void OnVideoDone();
    void CheckText();
    // Answers the video-loaded event: the play button works exactly while a video is ready.
    void CheckButton();

    void OnButtonClick();
    void OnButtonCloseClick() { Close(); }
    // Back to the menu's base view, then the closing animation.
    void Close() override;
};

}  // namespace Scripts::Screens::Overlay
