/*
 * Waiting puts 1000 credits into creditsIdle and opens the screen, which pays them at once and
 * keeps the same amount in creditsIdleDouble for the video. Each test then takes one way on from
 * that open screen.
 */
#include <gtest/gtest.h>

#include "Harbour.h"
#include "TestDir.h"

namespace brontavo::test {
namespace {

double Amount(const Scripts::Objects::DoubleValue& v) { return v.value().ToDouble(); }

// 1000 credits waiting on the welcome-back screen.
struct Waiting : Harbour {
    Waiting() : Harbour(TestSaveDir()) {
        // Set before Show, because opening the screen is what pays the amount out.
        creditsIdle->update(LargeNumber(1000.0));
        screen->Show();
        Frames(30);
    }
};

TEST(WelcomeBack, PaysOnOpeningAndShowsTheAmount) {
    Waiting h;
    EXPECT_EQ(Amount(*h.credits), 1000.0);
    EXPECT_EQ(Amount(*h.creditsIdle), 0.0);
    EXPECT_EQ(Amount(*h.creditsIdleDouble), 1000.0);
    EXPECT_EQ(h.screenText->text, "Your fleet earned 1K while you were away");
    EXPECT_TRUE(h.screen->gameObject().activeSelf());
}

TEST(WelcomeBack, TheVideoAddsTheSameAmountOnceMore) {
    Waiting h;
    h.screen->OnVideoPlayed();
    h.Frames(30);
    EXPECT_EQ(Amount(*h.credits), 2000.0);
    // Emptied once paid, so the same video reward is not left over.
    EXPECT_EQ(Amount(*h.creditsIdleDouble), 0.0);
    EXPECT_FALSE(h.screen->gameObject().activeSelf());
}

TEST(WelcomeBack, ClosingAddsNothingMore) {
    Waiting h;
    h.screen->btnClose->Click();
    h.Frames(30);
    // Still the 1000 paid on opening: closing gives up only the video's share.
    EXPECT_EQ(Amount(*h.credits), 1000.0);
    EXPECT_FALSE(h.screen->gameObject().activeSelf());
}

TEST(WelcomeBack, TheVideoButtonWaitsForALoadedAd) {
    Waiting h;
    // No ad service in the tests: nothing ever loads.
    EXPECT_FALSE(h.screen->adButton->interactable());
}

}  // namespace
}  // namespace brontavo::test
