/*
 * Drives the boost screen with a fake ad service and a manual clock: when a video starts, how much
 * time it adds, what the label and the two sliders show, and what closing does to the menu. Boost
 * time is exact here because these tests do not move the clock.
 */
#include "BuildingScene.h"

namespace screens_test {
namespace {

// The boost screen over a boost of 300 s a video (so the cap is 1200 s).
class BonusMoneyTest : public BuildingScene {
protected:
    // Raises the finished-video event directly, so no ad has to be loaded or shown.
    void Watch() {
        rewardedAdDone->Rais();
    }
    // The sliders hold seconds: the outer one the time left, the inner one the time after one more
    // video.
    float Outer() const { return bonusMoney->progress->outerProgress->value(); }
    float Inner() const { return bonusMoney->progress->innerProgress->value(); }
};

TEST_F(BonusMoneyTest, WithoutALoadedAdOpeningStartsNothingAndThePlayButtonWaits) {
    bonusMoney->Show();
    EXPECT_TRUE(Shown(bonusMoney));
    EXPECT_FALSE(bonusMoney->playButton->interactable());
    // Called directly, because the button itself is disabled. The next check accepts either no ad
    // at all or one that was not shown.
    bonusMoney->OnButtonClick();
    EXPECT_TRUE(adService.ads().empty() || adService.lastAd().showCount() == 0);
    LoadAd();
    EXPECT_TRUE(bonusMoney->playButton->interactable());
    bonusMoney->playButton->Click();
    EXPECT_EQ(adService.lastAd().showCount(), 1);
}

TEST_F(BonusMoneyTest, VideosAddTheirTimeUpToFourVideosWorth) {
    bonusMoney->noVideoOnOpen = true;
    bonusMoney->Show();
    EXPECT_FALSE(Shown(bonusMoney->remainText));
    EXPECT_EQ(Outer(), 0);
    EXPECT_EQ(Inner(), 300);
    struct Case {
        int remaining;
        const char* text;
    };
    // The fifth video adds nothing: 1200 + 300 is cut back to 1200. The inner slider reaches the
    // cap one video earlier, at 900 + 300.
    const Case cases[] = {{300, "Remaining time: 5m 0s"},
                          {600, "Remaining time: 10m 0s"},
                          {900, "Remaining time: 15m 0s"},
                          {1200, "Remaining time: 20m 0s"},
                          {1200, "Remaining time: 20m 0s"}};
    for (const Case& c : cases) {
        Watch();
        EXPECT_EQ(boost->Remaining(), c.remaining);
        EXPECT_TRUE(Shown(bonusMoney->remainText));
        EXPECT_EQ(bonusMoney->remainText->text, c.text);
        EXPECT_EQ(Outer(), static_cast<float>(c.remaining));
        // One more video would give: clamped at the cap.
        EXPECT_EQ(Inner(), std::min(static_cast<float>(c.remaining + 300), 1200.0f));
    }
}

TEST_F(BonusMoneyTest, AFinishedVideoCountsOnlyWhileTheScreenIsOpen) {
    Watch();
    EXPECT_FALSE(boost->isActive());
    bonusMoney->noVideoOnOpen = true;
    bonusMoney->Show();
    Watch();
    EXPECT_EQ(boost->Remaining(), 300);
}

TEST_F(BonusMoneyTest, ARunningBoostOpensWithoutAVideoAndShowsItsTimeLeft) {
    LoadAd();
    // Load takes the end time, not a duration. With 100 s left the label reads 1m 40s and the
    // inner slider 100 + 300 = 400.
    boost->Load(static_cast<std::int32_t>(clock.NowSeconds()) + 100);
    bonusMoney->Show();
    EXPECT_EQ(adService.lastAd().showCount(), 0);
    EXPECT_EQ(bonusMoney->remainText->text, "Remaining time: 1m 40s");
    EXPECT_EQ(Inner(), 400);
}

TEST_F(BonusMoneyTest, NoVideoOnOpenLastsForOneShowing) {
    LoadAd();
    bonusMoney->noVideoOnOpen = true;
    bonusMoney->Show();
    EXPECT_EQ(adService.lastAd().showCount(), 0);
    EXPECT_FALSE(bonusMoney->noVideoOnOpen);
    // Hides the screen without the closing animation. Show has used up the flag, so the second
    // opening starts the video.
    bonusMoney->gameObject().SetActive(false);
    bonusMoney->Show();
    EXPECT_EQ(adService.lastAd().showCount(), 1);
}

TEST_F(BonusMoneyTest, CloseReturnsTheMenuToItsBaseViewAndHidesAfterTheShrink) {
    items[Item::Booster]->Check(true);
    items[Item::Fight]->Check(true);
    items[Item::Fight]->Click();
    items[Item::Booster]->Click();
    EXPECT_TRUE(Shown(bonusMoney));
    EXPECT_TRUE(items[Item::Booster]->active->activeSelf());
    bonusMoney->btnClose->Click();
    EXPECT_TRUE(items[Item::Fight]->active->activeSelf());
    EXPECT_FALSE(menu->topBar->activeSelf());
    // The click only begins the shrink, so the screen is still active here and is gone 15 frames
    // later.
    EXPECT_TRUE(Shown(bonusMoney));
    Seconds(0.25);
    EXPECT_FALSE(Shown(bonusMoney));
}

}  // namespace
}  // namespace screens_test
