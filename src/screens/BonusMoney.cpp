/*
 * Runs the overlay that offers a money boost for a rewarded video. Awake sets up the button and
 * bar limits, OnEnable refreshes the bars, text and button, and OnVideoDone passes the reward to
 * MoneyBoost before redrawing. The boost holds the time state; this screen only displays it.
 */
#include "screens/BonusMoney.h"

#include "bonus/MoneyBoost.h"
#include "core/RewardedVideoOffer.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/Menu.h"
#include "ui/Progress.h"

namespace Scripts::Screens::Overlay {

void BonusMoney::Awake() {
    OverlayBase::Awake();
    if (playButton) playButton->AddListener([this] { OnButtonClick(); });
    auto* boost = Bonus::MoneyBoost::Instance();
    // The button is wired before this return, so it works even without a bar or boost.
    if (!progress || !boost) return;
    const auto most = static_cast<float>(boost->MaxRemaining());
    if (progress->outerProgress) progress->outerProgress->SetMaxValue(most);
    if (progress->innerProgress) progress->innerProgress->SetMaxValue(most);
    if (progress->txt) progress->txt->gameObject().SetActive(false);
}

void BonusMoney::OnEnable() {
    CheckText();
    CheckButton();
}

void BonusMoney::Show() {
    Open();
    auto* boost = Bonus::MoneyBoost::Instance();
    // Opening the screen without a running boost starts a video at once. noVideoOnOpen suppresses
    // that for one Show only, as it is reset below.
    if (boost && !boost->isActive() && !noVideoOnOpen) OnButtonClick();
    noVideoOnOpen = false;
}

void BonusMoney::OnVideoDone() {
    if (auto* boost = Bonus::MoneyBoost::Instance()) boost->onVideoDone();
    CheckText();
}

void BonusMoney::CheckText() {
    auto* boost = Bonus::MoneyBoost::Instance();
    if (!boost) return;
    if (progress && progress->outerProgress) {
        // The bar clamps, so a stopped boost (negative remaining time) shows an empty bar.
        progress->outerProgress->SetValue(static_cast<float>(boost->Remaining()));
        // Previews the time after one more video, counted from the clamped value: with 300 left
        // and a duration of 600 it asks for 900.
        if (progress->innerProgress)
            progress->innerProgress->SetValue(progress->outerProgress->value() +
                                              static_cast<float>(boost->durationInSeconds));
    }
    if (!remainText) return;
    remainText->gameObject().SetActive(boost->isActive());
    remainText->SetText(TextFormat::Fill(kRemainPattern, Utils::formatDuration(boost->Remaining())));
}

void BonusMoney::CheckButton() {
    if (playButton) playButton->SetInteractable(Ads::RewardedVideoOffer::Ready());
}

void BonusMoney::OnButtonClick() { Ads::RewardedVideoOffer::PlayIfReady(); }

void BonusMoney::Close() {
    if (menu) menu->Close();
    OverlayBase::Close();
}

}  // namespace Scripts::Screens::Overlay
