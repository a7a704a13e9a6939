/*
 * Checks the timed income boost in a small scene built from a JSON layout, with the clock moved by
 * hand. A finished video pushes the end of the boost forward and refreshes the timer, the icon,
 * the menu entry and the income label at once. Otherwise the boost notices passing time on a tick,
 * so a test advances the clock first and ticks second. The shine is the exception: it is driven by
 * scene frames.
 */
#include "../CaseName.h"
#include "BonusTestScene.h"
#include "core/Utils.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/ShipUserController.h"

namespace bonus_test {
namespace {

using Scripts::Bonus::MoneyBoost;

constexpr engine::Color kLabel{0.8f, 0.9f, 1, 1};
constexpr engine::Color kBoost{1, 0.8f, 0, 1};

class MoneyBoostTest : public BonusTestScene {
protected:
    void SetUp() override {
        BonusTestScene::SetUp();
        // A singleton remembers its instance, or that it was destroyed, from one test to the next.
        // Without the reset before the layout is built, the controller on Fleet might not be the
        // one that is found.
        testing_support::ResetSingletons<Scripts::Controller::ShipUserController>();
        engine::Scene::SetCurrent(&scene);
        root = &Build(R"({"name": "Root", "children": [
            {"name": "Fleet", "components": [{"type": "ShipUserController"}]},
            {"name": "Rate", "components": [{"type": "Text", "color": "#ccE6ffff"},
                {"type": "CreditsPerSecondUpdate", "shipUserController": "../Fleet", "moneyBoost": "../Boost"}]},
            {"name": "Icon", "components": [{"type": "Image"}]},
            {"name": "Entry", "children": [
                {"name": "Label", "components": [{"type": "Text", "text": "Boost"}]},
                {"name": "Shine", "components": [{"type": "Shine"}]},
                {"name": "Timer", "components": [{"type": "Text"}], "children": [
                    {"name": "Bar", "components": [{"type": "Slider"}]},
                    {"name": "Progress", "components": [{"type": "Progress", "outerProgress": "../Bar"}]}]}]},
            {"name": "Boost", "components": [{"type": "MoneyBoost", "iconTopBar": "../Icon",
                "menuText": "../Entry/Label", "timer": "../Entry/Timer", "progress": "../Entry/Timer/Progress",
                "shiny": "../Entry/Shine", "boostChanged": "boostChanged", "colorBoost": "#ffcc00ff",
                "durationInSeconds": 300, "bonus": 3}]}]})");
        boost = root->Find("Boost")->GetComponent<MoneyBoost>();
        rate = root->Find("Rate")->GetComponent<Scripts::Ui::CreditsPerSecondUpdate>();
    }
    [[nodiscard]] bool Shown(const char* path) const { return root->Find(path)->activeSelf(); }
    [[nodiscard]] const std::string& TimerText() const {
        return root->Find("Entry/Timer")->GetComponent<engine::Text>()->text;
    }
    [[nodiscard]] float Bar() const { return root->Find("Entry/Timer/Bar")->GetComponent<engine::Slider>()->value(); }
    // Reports the videos straight to the boost with no time passing between them, so their
    // durations add up exactly.
    void Videos(int count) {
        for (int i = 0; i < count; ++i) boost->onVideoDone();
    }

    engine::GameObject* root = nullptr;
    MoneyBoost* boost = nullptr;
    Scripts::Ui::CreditsPerSecondUpdate* rate = nullptr;
};

// No video has been seen yet, but the first refresh still raises the event once. The bar's maximum
// is the cap on the boost: four videos of 300 seconds make 1200.
TEST_F(MoneyBoostTest, TheFirstFrameShowsNoBoostAndTellsTheListeners) {
    EXPECT_EQ(MoneyBoost::Instance(), boost);
    EXPECT_FALSE(boost->isActive());
    EXPECT_FALSE(Shown("Entry/Timer"));
    EXPECT_TRUE(Shown("Entry/Label"));
    EXPECT_TRUE(Shown("Entry/Shine"));
    EXPECT_FALSE(Shown("Icon"));
    EXPECT_EQ(boostChanges, 1);
    EXPECT_EQ(root->Find("Entry/Timer/Bar")->GetComponent<engine::Slider>()->maxValue(), 1200.0f);
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// Times are in seconds relative to the current clock. The table covers adding to a running boost
// and cutting the sum at the cap, as in 1100 + 300 = 1400, which is held at 1200.
struct VideoCase {
    const char* name;
    int remainingBefore;  // 0: no boost running
    int videos;
    int remainingAfter;
};

class VideoTable : public MoneyBoostTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTable, EachVideoAddsItsDurationUpToFourOfThem) {
    const VideoCase k = GetParam();
    // Writing the end directly sets up a running boost without going through a video. With 0 the
    // end is left alone, so the case starts from no boost.
    if (k.remainingBefore > 0) boost->endTime = Now() + k.remainingBefore;
    const int before = boostChanges;
    Videos(k.videos);
    EXPECT_EQ(boost->Remaining(), k.remainingAfter);
    // The event follows the video and not the change in time: the fifth video at the cap adds no
    // seconds but still raises it.
    EXPECT_EQ(boostChanges - before, k.videos);
}

INSTANTIATE_TEST_SUITE_P(Videos, VideoTable,
                         ::testing::Values(VideoCase{"one from nothing", 0, 1, 300},
                                           VideoCase{"four in a row", 0, 4, 1200},
                                           VideoCase{"a fifth at the cap", 0, 5, 1200},
                                           VideoCase{"100 s left", 100, 1, 400},
                                           VideoCase{"1100 s left", 1100, 1, 1200}),
                         CaseName{});

TEST_F(MoneyBoostTest, TheIndicatorsAndTheTimerFollowTheRemainingTime) {
    Videos(1);
    EXPECT_TRUE(Shown("Entry/Timer"));
    EXPECT_FALSE(Shown("Entry/Label"));
    EXPECT_FALSE(Shown("Entry/Shine"));
    EXPECT_TRUE(Shown("Icon"));
    // No tick has run since the video, so the text and the bar must have been refreshed by the
    // video itself. Ten seconds later both need the tick to move: 300 - 10 = 290, shown as 4m 50s.
    EXPECT_EQ(TimerText(), "5m 0s");
    EXPECT_EQ(Bar(), 300.0f);
    clock.Advance(10);
    Tick();
    EXPECT_EQ(TimerText(), "4m 50s");
    EXPECT_EQ(Bar(), 290.0f);
}

// The end second belongs to the boost. At 300 seconds the remaining time is 0 and the boost still
// runs; at 301 the tick clears the end to 0 and raises the event once.
TEST_F(MoneyBoostTest, ItEndsOnTheTickAfterItsLastSecond) {
    Videos(1);
    clock.Advance(300);
    Tick();
    EXPECT_TRUE(boost->isActive());
    EXPECT_EQ(TimerText(), "0s");
    const int before = boostChanges;
    clock.Advance(1);
    Tick();
    EXPECT_FALSE(boost->isActive());
    EXPECT_EQ(boost->endTime, 0);
    EXPECT_EQ(boostChanges - before, 1);
    EXPECT_FALSE(Shown("Entry/Timer"));
    EXPECT_TRUE(Shown("Entry/Label"));
    EXPECT_FALSE(Shown("Icon"));
}

// Loading refreshes the indicators, and that refresh ends a boost whose end has passed: the
// game never shows a boost that is over, not even until the next tick.
TEST_F(MoneyBoostTest, ALoadedEndInThePastEndsTheBoostAtOnce) {
    const int before = boostChanges;
    boost->Load(Now() - 50);
    EXPECT_FALSE(boost->isActive());
    EXPECT_EQ(boostChanges - before, 2) << "once for the end, once for the load";
    EXPECT_FALSE(Shown("Icon"));
    EXPECT_EQ(boost->Save(), 0);
    boost->Load(Now());
    EXPECT_TRUE(boost->isActive()) << "its last second still counts";
}

TEST_F(MoneyBoostTest, SavesAndLoadsItsEnd) {
    // The save holds the absolute end time and not the seconds left, here 2 x 300 = 600 from now.
    // Loading 0 means no boost, and loading the end again brings the whole 600 back because the
    // clock has not moved.
    Videos(2);
    const std::int32_t end = boost->Save();
    EXPECT_EQ(end, Now() + 600);
    boost->Load(0);
    EXPECT_FALSE(boost->isActive());
    boost->Load(end);
    EXPECT_EQ(boost->Remaining(), 600);
    EXPECT_TRUE(Shown("Entry/Timer"));
}

TEST_F(MoneyBoostTest, TheIncomeLabelTakesTheBoostColourWhileItRuns) {
    // Taken before the first video, since the label's current colour changes while the boost runs.
    const engine::Color plain = rate->textColor;
    EXPECT_EQ(rate->moneyText->color, plain);
    Videos(1);
    EXPECT_EQ(rate->moneyText->color, boost->colorBoost);
    EXPECT_EQ(boost->getBonus(), 3);
    // One second past the 300 of a single video, because at exactly 300 the boost would still
    // colour the label.
    clock.Advance(301);
    Tick();
    EXPECT_EQ(rate->moneyText->color, plain);
}

TEST_F(MoneyBoostTest, TheShinePulsesBetweenItsBounds) {
    auto* shine = root->Find("Entry/Shine")->GetComponent<engine::Shine>();
    // Both start at the opposite extreme, so the first sampled factor replaces them. The 600
    // frames cover ten seconds, and the tolerance allows for frames that fall just beside a
    // turning point.
    float low = 1, high = 0;
    for (int i = 0; i < 600; ++i) {
        scene.Frame(1.0f / 60);
        low = std::min(low, shine->factor);
        high = std::max(high, shine->factor);
    }
    EXPECT_NEAR(low, 0.3f, 0.01f);
    EXPECT_NEAR(high, 0.7f, 0.01f);
}

}  // namespace
}  // namespace bonus_test
