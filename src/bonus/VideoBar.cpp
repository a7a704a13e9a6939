/*
 * Draws the premium bar from the two counters of VideoController and pays out when its button is
 * clicked. Awake wires the button and sizes the slider; SetGui derives the display anew from the
 * counters on each call. A click pays first, then raises its events and redraws last.
 */
#include "bonus/VideoBar.h"

#include "bonus/VideoController.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ButtonHint.h"

namespace Scripts::Ui {

using Controller::VideoController;

void VideoBar::Awake() {
    if (btn) {
        btn->AddListener([this] { OnButtonClick(); });
        ButtonHint::Explain(*btn, [this] { return WhyNot(); });
    }
    if (progress) progress->SetMaxValue(VideoController::MIN_VIDEO);
    // Kept because SetGui replaces the title once all rewards are collected and needs the authored
    // text at other times.
    if (title) offer_ = title->text;
}

std::string VideoBar::WhyNot() const {
    auto* videos = VideoController::Instance();
    if (!videos) return {};
    if (videos->premiumRewarded() >= VideoController::MAX_PREMIUM_COUNT) return "Every reward of the bar is collected";
    // Distance to the next multiple of MIN_VIDEO: after 10 videos, 10 % 6 = 4 leaves 2 to watch.
    const std::int32_t left = VideoController::MIN_VIDEO - videos->videoCount() % VideoController::MIN_VIDEO;
    return TextFormat::Fill(left == 1 ? "Watch {0} more video" : "Watch {0} more videos", left);
}

void VideoBar::SetGui() {
    auto* videos = VideoController::Instance();
    if (!videos) return;
    const std::int32_t count = videos->videoCount();
    const std::int32_t rewarded = videos->premiumRewarded();
    // Rewards are banked: ten videos before the first collection leave one ready and four towards the next.
    const bool ready =
        rewarded < count / VideoController::MIN_VIDEO && rewarded < VideoController::MAX_PREMIUM_COUNT;
    if (btn) btn->SetInteractable(ready);
    // A ready reward shows a full bar, where 6 % 6 would show an empty one. With 10 videos and
    // none collected it reads 6/6, after one collection 4/6.
    const std::int32_t shown = ready ? VideoController::MIN_VIDEO : count % VideoController::MIN_VIDEO;
    if (progress) progress->SetValue(static_cast<float>(shown));
    if (!progressTxt) return;
    const bool finished = rewarded > VideoController::MAX_PREMIUM_COUNT - 1;
    if (title && !offer_.empty())
        title->SetText(finished ? TextFormat::Fill("All {0} rewards collected", VideoController::MAX_PREMIUM_COUNT)
                                : offer_);
    if (finished) {
        // The bar stands full: finished, not on its way to a reward that will not come.
        if (progress) progress->SetValue(static_cast<float>(VideoController::MIN_VIDEO));
        progressTxt->gameObject().SetActive(false);
        return;
    }
    progressTxt->SetText(TextFormat::Fill("{0:n0}/{1:n0}", shown, VideoController::MIN_VIDEO));
    progressTxt->gameObject().SetActive(true);
}

void VideoBar::OnButtonClick() {
    if (premium) premium->update(VideoController::PREMIUM);
    if (playParticle) playParticle->Rais();
    if (premiumCollected) premiumCollected->Rais();
    // The click does not change the reward count itself. Rais runs the listeners before it
    // returns, so a count raised by one of them is already in what SetGui reads.
    SetGui();
}

}  // namespace Scripts::Ui
