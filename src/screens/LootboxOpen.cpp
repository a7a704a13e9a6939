/*
 * Steps through a payout's rewards, one for each accepted press of the continue button. Begin
 * resets the position and opens the screen, SetGui displays the reward at boxIndex and
 * rewardIndex, and Next goes on to another reward, a pause before a new box, or Finish, which
 * hides the screen and announces the payout. boxes and paid_.rewards are read with the same
 * boxIndex, so they must stay parallel, with at least one reward for each box.
 */
#include "screens/LootboxOpen.h"

#include <cmath>
#include <utility>

#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"

namespace Scripts::Screens::Overlay {

void LootboxOpen::Awake() {
    OverlayBase::Awake();
    if (btnContinue) btnContinue->AddListener([this] { Next(); });
}

void LootboxOpen::Show(Data::LootboxPayout paid) {
    paid_ = std::move(paid);
    boxes = paid_.boxes;
    Begin();
}

void LootboxOpen::Begin() {
    boxIndex = 0;
    rewardIndex = 0;
    // A pause left over from an earlier sequence would call SetGui in the middle of the new one
    // and skip a reward. The id has to go back to 0 as well, or Next would ignore every press.
    if (nextBoxRoutine_) StopRoutine(nextBoxRoutine_);
    nextBoxRoutine_ = 0;
    // Nothing to open (a fight that pays no lootbox): its ship is still announced.
    if (boxes.empty()) {
        Finish();
        return;
    }
    if (animator) animator->SetBool("play", false);
    Open();
    if (boxOpen) boxOpen->Rais();
    SetGui();
}

void LootboxOpen::SetBoxSprites(const Data::Lootbox& box) {
    // The small pair is the default, kept for any size other than Medium and Large.
    const std::string* closed = &small;
    const std::string* opened = &smallOpen;
    if (box.size == Data::Lootbox::Size::Medium) {
        closed = &medium;
        opened = &mediumOpen;
    } else if (box.size == Data::Lootbox::Size::Large) {
        closed = &large;
        opened = &largeOpen;
    }
    if (boxClosed) boxClosed->sprite = *closed;
    if (boxOpened) boxOpened->sprite = *opened;
}

void LootboxOpen::SetGui() {
    // For later rewards of the same box the flag is already true, so the opening does not play
    // again.
    if (animator) animator->SetBool("play", true);
    const Data::Lootbox& box = *boxes[static_cast<std::size_t>(boxIndex)];
    SetBoxSprites(box);
    const Data::LootboxPayout::Credited& reward =
        paid_.rewards[static_cast<std::size_t>(boxIndex)][static_cast<std::size_t>(rewardIndex)];
    // From here rewardIndex is the number of this box's rewards already shown, which Next compares
    // with the box's total.
    ++rewardIndex;
    const Data::Ship& ship = *reward.ship;
    if (txtAdd && txtAdd->text()) txtAdd->text()->SetText(TextFormat::Fill(txtAdd->originalText(), reward.count));
    if (shipImage) shipImage->sprite = ship.spriteShop;
    if (shipName) shipName->SetText(ship.shipName);
    if (shipSize) shipSize->SetText(ship.SizeText());
    if (!shipSlider) return;
    shipSlider->SetMaxValue(static_cast<float>(ship.price));
    // The count runs on past the price (the bar stops full there): the player reads what is held.
    if (sliderTween_) sliderTween_->Kill(false);
    // Sets the tween's starting point, which its getter reads from cards_, and shows the old count
    // during the delay. With a price of 10, 8 cards before and 12 after, the text goes from 8/10
    // to 12/10.
    SetCards(static_cast<float>(reward.before));
    sliderTween_ = engine::Tweens::To([this] { return cards_; }, [this](float v) { SetCards(v); },
                                      static_cast<float>(reward.after), kSliderDuration);
    sliderTween_->SetDelay(kSliderDelay).SetTarget(gameObject().lifetime());
    sliderTween_->OnUpdate([this] { SetSliderText(); });
}

void LootboxOpen::SetCards(float cards) {
    cards_ = cards;
    if (shipSlider) shipSlider->SetValue(cards);
    SetSliderText();
}

void LootboxOpen::SetSliderText() {
    if (!shipSlider || !shipSliderText) return;
    // The tween passes through fractions, so 8.6 cards read as 9. The count comes from cards_
    // because the slider's own value stops at the price.
    const double shown = std::round(static_cast<double>(cards_));
    shipSliderText->SetText(TextFormat::Fill("{0:n0}/{1:n0}", shown, shipSlider->maxValue()));
}

void LootboxOpen::Next() {
    // A second tap during the pause between boxes would open the new box's first reward twice.
    if (nextBoxRoutine_ || boxes.empty()) return;
    // A press during the fill jumps to the final count, which stays readable during the pause
    // before a new box.
    if (sliderTween_ && sliderTween_->IsActive()) sliderTween_->Complete();
    SetSliderText();
    // Kept in a variable because rewardIndex is reset below, before the last test needs the
    // answer. For boxes with 2 and 1 rewards, the first press shows the second reward, the second
    // starts the pause, and the third finishes.
    const bool newBox =
        rewardIndex >= static_cast<std::int32_t>(paid_.rewards[static_cast<std::size_t>(boxIndex)].size());
    if (newBox) {
        ++boxIndex;
        rewardIndex = 0;
    }
    if (boxIndex >= static_cast<std::int32_t>(boxes.size())) {
        Finish();
        return;
    }
    if (newBox) {
        StartNextBox();
    } else {
        SetGui();
    }
}

void LootboxOpen::StartNextBox() {
    // The flag has to be false during the pause, so that SetGui turning it true counts as a change
    // and plays the new box's opening.
    if (animator) animator->SetBool("play", false);
    nextBoxRoutine_ = StartRoutine(kNextBoxWait, [this] {
        // Cleared when the pause ends, which lets Next accept presses again.
        nextBoxRoutine_ = 0;
        if (boxOpen) boxOpen->Rais();
        SetGui();
    });
}

void LootboxOpen::Finish() {
    // The payout moves to a local and the screen is emptied and hidden first, so whatever Announce
    // sets off meets a finished screen, and a Show called from it would not be wiped by this
    // cleanup.
    const Data::LootboxPayout shown = std::exchange(paid_, {});
    boxes.clear();
    HideNow();
    shown.Announce();
}

}  // namespace Scripts::Screens::Overlay
