/*
 * Draws the bar from the counts in VideoController and pays premium on a click. The click does not
 * change the collected count itself; it raises premiumCollected and then redraws.
 */
#include "bonus/VideoBar.h"

#include "bonus/VideoController.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Scripts::Ui {

using Controller::VideoController;

void VideoBar::Awake() {
    if (btn) btn->AddListener([this] { OnButtonClick(); });
    if (progress) progress->SetMaxValue(VideoController::MIN_VIDEO);
}

void VideoBar::SetGui() {
    auto* videos = VideoController::Instance();
    // Without a controller the bar keeps what it last showed.
    if (!videos) return;
    const std::int32_t count = videos->videoCount();
    const std::int32_t rewarded = videos->premiumRewarded();
    // Rewards are banked: ten videos before the first collection leave one ready and four towards the next.
    const bool ready =
        rewarded < count / VideoController::MIN_VIDEO && rewarded < VideoController::MAX_PREMIUM_COUNT;
    if (btn) btn->SetInteractable(ready);
    // A waiting reward shows a full bar, since the remainder alone would show 0 at exactly six
    // videos. With 13 videos and one reward collected, 1 < 2 gives 6/6; once the second is
    // collected it shows 1/6.
    const std::int32_t shown = ready ? VideoController::MIN_VIDEO : count % VideoController::MIN_VIDEO;
    if (progress) progress->SetValue(static_cast<float>(shown));
    if (!progressTxt) return;
    // After the last reward the label goes away, while the slider still follows the count.
    if (rewarded > VideoController::MAX_PREMIUM_COUNT - 1) {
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
    SetGui();
}

}  // namespace Scripts::Ui
