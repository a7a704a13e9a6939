/*
 * Steps through a list of lootboxes with two indices, boxIndex and rewardIndex. Both Show
 * overloads fill the list and go through Begin, which shows the first reward or, with an empty
 * list, goes straight to Finish. Each accepted press of the continue button then runs Next, which
 * shows another reward of the same box, schedules the next box after a short pause, or ends in
 * Finish. SetGui both credits a reward and shows it, so it must run exactly once per reward.
 */
#include "screens/LootboxOpen.h"

#include <cmath>

#include "core/Autosave.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "data/Fight.h"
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

void LootboxOpen::Show(Data::Fight& doneFight) {
    fight = &doneFight;
    boxes = doneFight.rewards;
    Begin();
}

void LootboxOpen::Show(std::vector<Data::Lootbox*> lootboxes) {
    boxes = std::move(lootboxes);
    Begin();
}

void LootboxOpen::Begin() {
    // Null entries go first, because the later steps dereference each box without a check.
    std::erase(boxes, nullptr);
    boxIndex = 0;
    rewardIndex = 0;
    // A pause still pending from an earlier sequence would call SetGui on the new list and credit
    // a reward too many.
    if (nextBoxRoutine_) StopRoutine(nextBoxRoutine_);
    nextBoxRoutine_ = 0;
    // Nothing to open (a fight that pays no lootbox): its ship is still found.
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
    if (animator) animator->SetBool("play", true);
    const Data::Lootbox& box = *boxes[static_cast<std::size_t>(boxIndex)];
    SetBoxSprites(box);
    const Data::LootboxReward& reward = box.rewards[static_cast<std::size_t>(rewardIndex)];
    // Advanced here, so between presses the index is already past the shown reward. With two
    // rewards it is 2 after the second, which is how Next knows that the box is done.
    ++rewardIndex;
    Data::Ship& ship = *reward.ship;
    ship.AddCards(reward.count);
    if (txtAdd && txtAdd->text()) txtAdd->text()->SetText(TextFormat::Fill(txtAdd->originalText(), reward.count));
    if (shipImage) shipImage->sprite = ship.spriteShop;
    if (shipName) shipName->SetText(ship.shipName);
    if (shipSize) shipSize->SetText(ship.SizeText());
    if (!shipSlider) return;
    shipSlider->SetMaxValue(static_cast<float>(ship.price));
    // The cards are already credited, so the old count comes from subtraction: 30 cards and a
    // reward of 5 make 35, and the bar runs from 30 to 35.
    shipSlider->SetValue(static_cast<float>(ship.shipCardsCount() - reward.count));
    SetSliderText();
    // The former tween must stop, or two of them would write to the same slider.
    if (sliderTween_) sliderTween_->Kill(false);
    engine::Slider* slider = shipSlider;
    sliderTween_ = engine::Tweens::To([slider] { return slider->value(); },
                                      [slider](float v) { slider->SetValue(v); },
                                      static_cast<float>(ship.shipCardsCount()), kSliderDuration);
    sliderTween_->SetDelay(kSliderDelay).SetTarget(gameObject().lifetime());
    sliderTween_->OnUpdate([this] { SetSliderText(); });
}

void LootboxOpen::SetSliderText() {
    if (!shipSlider || !shipSliderText) return;
    const double shown = std::round(static_cast<double>(shipSlider->value()));
    shipSliderText->SetText(TextFormat::Fill("{0:n0}/{1:n0}", shown, shipSlider->maxValue()));
}

void LootboxOpen::Next() {
    // A second tap during the pause between boxes would open the new box's first reward twice.
    if (nextBoxRoutine_ || boxes.empty()) return;
    // A press during the fill jumps the bar to its end and still moves on to the next reward.
    if (sliderTween_ && sliderTween_->IsActive()) sliderTween_->Complete();
    SetSliderText();
    const auto& box = *boxes[static_cast<std::size_t>(boxIndex)];
    const bool newBox = rewardIndex >= static_cast<std::int32_t>(box.rewards.size());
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
    if (animator) animator->SetBool("play", false);
    nextBoxRoutine_ = StartRoutine(kNextBoxWait, [this] {
        // Cleared when the pause ends, otherwise Next would go on ignoring presses.
        nextBoxRoutine_ = 0;
        if (boxOpen) boxOpen->Rais();
        SetGui();
    });
}

void LootboxOpen::Finish() {
    // Read before the list is cleared below; afterwards it would be false every time.
    const bool credited = !boxes.empty();
    for (const Data::Lootbox* box : boxes)
        for (const Data::LootboxReward& reward : box->rewards) reward.ship->CheckFound();
    if (fight && fight->ship() && !fight->ship()->found()) fight->ship()->CheckFound();
    fight = nullptr;
    boxes.clear();
    HideNow();
    // The cards are the player's now; they go to disk with the ships just found.
    if (credited) Controller::Autosave::AfterPurchase();
}

}  // namespace Scripts::Screens::Overlay
