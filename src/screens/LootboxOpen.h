#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LootboxPayout.h"
#include "screens/OverlayBase.h"

namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Text;
template <class T>
class BasicTweener;
using Tweener = BasicTweener<float>;
}  // namespace engine

namespace Scripts::Data {
class Lootbox;
}  // namespace Scripts::Data

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// Opens lootboxes on screen one reward at a time, each bar filling from the kind's count before the
// reward to the count after it, and announces the kinds found once the last reward has been seen.
// The chests were paid whole when they were won (LootboxPayout): this screen only shows them, so
// a sequence cut short, or a game closed on it, loses nothing. No pop, no shrink: the box
// animation is the show.
class LootboxOpen : public OverlayBase {
public:
    LootboxOpen() : OverlayBase(OverlayStyles::NoAnimation) {}

    // Seconds the bar waits before it fills, and takes to fill.
    static constexpr float kSliderDelay = 1;
    static constexpr float kSliderDuration = 1;
    // The pause between two boxes, in game time, so the box animation starts over.
    static constexpr float kNextBoxWait = 0.1f;

    std::vector<Data::Lootbox*> boxes;  // those being shown, in order
    std::int32_t boxIndex = 0;
    std::int32_t rewardIndex = 0;

    engine::Animator* animator = nullptr;  // "play" turning true plays the box opening
    engine::Image* shipImage = nullptr;
    engine::Text* shipName = nullptr;
    engine::Text* shipSize = nullptr;
    engine::Slider* shipSlider = nullptr;
    engine::Text* shipSliderText = nullptr;
    Ui::OriginalText* txtAdd = nullptr;  // "{0}": the cards of the reward
    engine::Button* btnContinue = nullptr;
    engine::Image* boxClosed = nullptr;
    engine::Image* boxOpened = nullptr;
    Objects::GameEvent* boxOpen = nullptr;
    // Sprite names of the closed and opened box of each size.
    std::string small, smallOpen, medium, mediumOpen, large, largeOpen;

    void Awake() override;

    // Shows chests already paid (a won fight's, a bought dock's); at the end the kinds they
    // found, and the fight's own ship, are announced.
    void Show(Data::LootboxPayout paid);

    // True while the pause between two boxes runs (the continue button waits for it).
    [[nodiscard]] bool betweenBoxes() const { return nextBoxRoutine_ != 0; }

private:
    void Begin();
    void Next();
    void SetGui();
    void StartNextBox();
    void Finish();
    void SetSliderText();
    void SetCards(float cards);
    void SetBoxSprites(const Data::Lootbox& box);

    Data::LootboxPayout paid_;
    std::shared_ptr<engine::Tweener> sliderTween_;
    float cards_ = 0;  // the cards counted up so far, past the bar's end too
    std::uint64_t nextBoxRoutine_ = 0;
};

}  // namespace Scripts::Screens::Overlay
