/*
 * Tests a progress bar that fills over six watched videos and then lets the player collect
 * premium. The scene is built from JSON: a finished ad raises an event, the controller counts it
 * and raises its own, and the bar redraws from the controller's two counters. Set() takes the
 * shorter way and loads the counters directly, as a save would. A table of cases then covers the
 * states between an empty bar and the third and last collection.
 */
#include "../CaseName.h"
#include "BonusTestScene.h"
#include "bonus/VideoBar.h"
#include "bonus/VideoController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace bonus_test {
namespace {

using Scripts::Controller::VideoController;
using Scripts::Ui::VideoBar;

class VideoBarTest : public BonusTestScene {
protected:
    void SetUp() override {
        // The reset also sets the current scene to null, so it runs before the base class prepares
        // its scene.
        testing_support::ResetSingletons<VideoController>();
        BonusTestScene::SetUp();
        // The JSON below refers to this asset by its name, so it has to exist before Build().
        premium = &assets.Add<Scripts::Objects::DoubleValue>("Premium");
        engine::GameObject& root = Build(R"({"name": "Root", "children": [
            {"name": "VideoController", "components": [{"type": "VideoController", "adCounted": "adCounted"}]},
            {"name": "Bar", "components": [{"type": "VideoBar", "progress": "Progress", "progressTxt": "Count",
                "title": "Title", "btn": "Btn", "premium": "Premium", "playParticle": "premiumBarParticle",
                "premiumCollected": "premiumCollected"}],
             "children": [
                {"name": "Title", "components": [{"type": "Text", "text": "Watch 6 videos: +30"}]},
                {"name": "Progress", "components": [{"type": "Slider"}]},
                {"name": "Count", "components": [{"type": "Text"}]},
                {"name": "Btn", "components": [{"type": "Image"}, {"type": "Button"}]}]},
            {"name": "Hint", "components": [{"type": "ButtonHint", "line": "Line"}],
             "children": [{"name": "Line", "active": false, "components": [{"type": "Image"}],
                           "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]})");
        title = root.Find("Bar/Title")->GetComponent<engine::Text>();
        hint = root.Find("Hint/Line/Text")->GetComponent<engine::Text>();
        videos = root.Find("VideoController")->GetComponent<VideoController>();
        bar = root.Find("Bar")->GetComponent<VideoBar>();
        slider = root.Find("Bar/Progress")->GetComponent<engine::Slider>();
        count = root.Find("Bar/Count")->GetComponent<engine::Text>();
        btn = root.Find("Bar/Btn")->GetComponent<engine::Button>();
    }
    // videoCount is the running total and is not lowered by a collection; premiumRewarded counts
    // collections, not the premium paid. SetGui() is called by hand because no counting event is
    // raised here.
    void Set(int videoCount, int premiumRewarded) {
        videos->Load({{"videoCount", videoCount}, {"premiumRewarded", premiumRewarded}});
        bar->SetGui();
    }

    Scripts::Objects::DoubleValue* premium = nullptr;
    VideoController* videos = nullptr;
    VideoBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* count = nullptr;
    engine::Text* title = nullptr;
    engine::Text* hint = nullptr;
    engine::Button* btn = nullptr;
};

TEST_F(VideoBarTest, EveryFinishedVideoCountsAndTheSixthFillsTheBar) {
    EXPECT_EQ(slider->maxValue(), 6);
    // Goes the whole way through the events instead of calling the bar, so the wiring in the JSON
    // is tested too.
    for (int i = 0; i < 5; ++i) Event("rewardedAdDone")->Rais();
    EXPECT_EQ(videos->videoCount(), 5);
    EXPECT_EQ(count->text, "5/6");
    EXPECT_FALSE(btn->interactable());
    Event("rewardedAdDone")->Rais();
    // One adCounted for each video, not one for each full bar.
    EXPECT_EQ(Event("adCounted")->raiseCount(), 6);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_EQ(count->text, "6/6");
    EXPECT_TRUE(btn->interactable());
}

TEST_F(VideoBarTest, CollectingPaysThirtyAndStartsTheNextSix) {
    Set(6, 0);
    premium->Load(LargeNumber(7));
    btn->InvokeClick();
    // The 7 already owned plus the 30 of the reward.
    EXPECT_EQ(premium->value().ToDouble(), 37);
    EXPECT_EQ(videos->premiumRewarded(), 1);
    EXPECT_EQ(Event("premiumBarParticle")->raiseCount(), 1);
    // Six videos less the six used by one collection leave none, though videoCount itself still
    // stands at 6.
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(count->text, "0/6");
    EXPECT_FALSE(btn->interactable());
}

// A tap on Collect with nothing to collect says what is missing; once the bar's rewards are all
// collected, its title says the bar is finished instead of offering more.
TEST_F(VideoBarTest, CollectSaysWhyAndTheFinishedBarSaysSo) {
    Set(2, 0);
    // The button is not interactable here, so this is the refused tap, not InvokeClick().
    btn->InvokeRefused();
    EXPECT_EQ(hint->text, "Watch 4 more videos");
    // Two collections used 12 of the 17 videos, which leaves 5 of 6: one is missing, and the hint
    // turns to the singular.
    Set(17, 2);
    btn->InvokeRefused();
    EXPECT_EQ(hint->text, "Watch 1 more video");
    EXPECT_EQ(title->text, "Watch 6 videos: +30");
    Set(18, 3);
    EXPECT_EQ(title->text, "All 3 rewards collected");
    btn->InvokeRefused();
    EXPECT_EQ(hint->text, "Every reward of the bar is collected");
    // The finished title must not stick: the bar has to bring back the text it had before.
    Set(0, 0);  // another save loaded
    EXPECT_EQ(title->text, "Watch 6 videos: +30");
}

// One state of the two counters with what the bar must show for it.
struct BarCase {
    const char* name;
    int videoCount, premiumRewarded;
    bool ready;
    float slider;
    const char* text;  // null: hidden
};
using brontavo::test::operator<<;

// Inherits the whole fixture, so each case gets a newly built scene and no state passes from one
// to the next.
class VideoBarStates : public VideoBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(VideoBarStates, ShowWhatIsBankedUpToThreeCollections) {
    const BarCase& c = GetParam();
    Set(c.videoCount, c.premiumRewarded);
    EXPECT_EQ(btn->interactable(), c.ready);
    EXPECT_EQ(slider->value(), c.slider);
    // The count is hidden by switching its object off; its text is only compared when it should be
    // visible.
    EXPECT_EQ(count->gameObject().activeSelf(), c.text != nullptr);
    if (c.text) {
        EXPECT_EQ(count->text, c.text);
    }
}

// The bar shows videoCount - 6 * premiumRewarded, capped at 6: 13 videos after one collection
// leave 7, shown as 6. After three collections the counters no longer matter: 20 videos would give
// 2, yet the bar stands full and cannot be tapped.
INSTANTIATE_TEST_SUITE_P(VideoBar, VideoBarStates,
                         ::testing::Values(BarCase{"five videos", 5, 0, false, 5, "5/6"},
                                           BarCase{"the sixth", 6, 0, true, 6, "6/6"},
                                           BarCase{"ten before the first collection", 10, 0, true, 6, "6/6"},
                                           BarCase{"thirteen after one collection", 13, 1, true, 6, "6/6"},
                                           BarCase{"collected at six", 6, 1, false, 0, "0/6"},
                                           // Finished: the bar stands full, no count towards more.
                                           BarCase{"third collection done", 30, 3, false, 6, nullptr},
                                           BarCase{"done, any count", 20, 3, false, 6, nullptr},
                                           BarCase{"two collected of three banked", 18, 2, true, 6, "6/6"}),
                         brontavo::test::CaseName{});

TEST(VideoController, LoadKeepsACounterWhoseKeyIsMissingAndRefusesANegativeOne) {
    VideoController c;
    c.Load({{"videoCount", 4}});
    // This load names only premiumRewarded, so the 4 from the load before must survive it.
    c.Load({{"premiumRewarded", 1}});
    EXPECT_EQ(c.videoCount(), 4);
    EXPECT_EQ(c.premiumRewarded(), 1);
    EXPECT_EQ(c.Save(), (std::map<std::string, std::int64_t>{{"videoCount", 4}, {"premiumRewarded", 1}}));
    // The valid 2 beside the bad -1 must not be stored either, so both values have to be checked
    // before one is assigned.
    EXPECT_THROW(c.Load({{"videoCount", -1}, {"premiumRewarded", 2}}), std::invalid_argument);
    EXPECT_EQ(c.premiumRewarded(), 1) << "a refused load changes nothing";
}

}  // namespace
}  // namespace bonus_test
