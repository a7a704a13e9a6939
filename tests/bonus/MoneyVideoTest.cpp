/*
 * Checks the offer that pays out income for a watched video. The ad system is replaced by two
 * lambdas and the reward screen by a probe, so the tests play the outside world themselves: they
 * buy docks, advance the clock, tap the tab and then call the done and closed handlers. The offer
 * depends on the dock count, a cooldown, a loaded ad and a nonzero income, and each test varies
 * one or two of these.
 */
#include "BonusTestScene.h"
#include "bonus/MoneyVideo.h"
#include "bonus/MoneyVideoScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"

namespace bonus_test {
namespace {

using Scripts::Bonus::MoneyVideo;
using Scripts::Ui::CreditsPerSecondUpdate;

class ScreenProbe final : public Scripts::Bonus::MoneyVideoScreen {
public:
    std::vector<double> shown;
    void Show(const LargeNumber& credits) override { shown.push_back(credits.ToDouble()); }
};

class MoneyVideoTest : public BonusTestScene {
protected:
    void SetUp() override {
        BonusTestScene::SetUp();
        credits = &assets.Add<Scripts::Objects::DoubleValue>("Credits");
        auto& docks = scene.CreateObject("Docks");
        docks.SetActive(false);  // bare docks: only their bought flag matters here
        ports = &docks.AddComponent<Scripts::Controller::PortController>();
        // Five docks are the most a test can buy in all, since Buy() indexes this list without a
        // bounds check.
        for (int i = 0; i < 5; ++i)
            ports->ports.push_back(
                &scene.CreateObject("Port", &docks).AddComponent<Scripts::Port::PortMap>());
        auto& tab = scene.CreateObject("Tab");
        tab.AddComponent<engine::Image>();
        auto& object = scene.CreateObject("MoneyVideo");
        // Stays inactive until the fields below are set, so whatever activation runs finds them
        // filled.
        object.SetActive(false);
        video = &object.AddComponent<MoneyVideo>();
        video->credits = credits;
        video->tab = &tab.AddComponent<engine::Button>();
        video->portController = ports;
        video->videoMoney = &screen;
        // Both lambdas read the fixture at call time, so a test can take the ad away halfway.
        video->adLoaded = [this] { return adLoaded; };
        video->showAd = [this] { ++adsShown; };
        object.SetActive(true);
        // With no income the offer is withdrawn, so the tests start from one credit per second.
        CreditsPerSecondUpdate::creditsPerSecond = LargeNumber(1);
    }
    void TearDown() override {
        CreditsPerSecondUpdate::creditsPerSecond = LargeNumber::Zero();
        BonusTestScene::TearDown();
    }
    void Buy(int docks) {
        for (int i = 0; i < docks; ++i) {
            // bought carries over between calls: Buy(2) marks docks 0 and 1, and a later Buy(1)
            // marks dock 2. The flag is set before the component is told.
            ports->ports[static_cast<std::size_t>(bought++)]->SetPurchased(true);
            video->OnPortPurchased();
        }
    }
    [[nodiscard]] bool Offered() const { return video->tab->gameObject().activeSelf(); }
    void Second() {
        clock.Advance(1);
        video->OnGameTick();
    }

    Scripts::Objects::DoubleValue* credits = nullptr;
    Scripts::Controller::PortController* ports = nullptr;
    MoneyVideo* video = nullptr;
    ScreenProbe screen;
    bool adLoaded = true;
    int adsShown = 0;
    int bought = 0;
};

TEST_F(MoneyVideoTest, LockedBeforeTheThirdDockWhichOpensItAtOnce) {
    Buy(2);
    // 200 seconds is well past the 60 second cooldown, so only the missing dock can hold the offer
    // back.
    for (int i = 0; i < 200; ++i) Second();
    EXPECT_FALSE(Offered());
    Buy(1);
    Second();
    EXPECT_TRUE(Offered());
}

TEST_F(MoneyVideoTest, TheFourthDockLeavesTheCooldownAsItIs) {
    Buy(3);
    Second();
    video->tab->InvokeClick();
    EXPECT_EQ(adsShown, 1);
    video->OnVideoDone();
    const std::int64_t next = video->nextVideo;
    EXPECT_EQ(next, Now() + 60);
    Buy(1);
    EXPECT_EQ(video->nextVideo, next);
}

TEST_F(MoneyVideoTest, PaysThirtyMinutesOfUnboostedIncomeTakenWhenTheRewardArrives) {
    Buy(3);
    Second();
    video->tab->InvokeClick();
    // 1.5 per second over 1800 seconds is 2700. The income at the tap would have paid 1800, and
    // the overall rate of 3 would have paid 5400.
    CreditsPerSecondUpdate::creditsPerSecond = LargeNumber(1.5);  // a ship bought during the video
    CreditsPerSecondUpdate::creditsPerSecondOverall = LargeNumber(3);
    video->OnVideoDone();
    EXPECT_EQ(credits->value().ToDouble(), 2700);
    EXPECT_EQ(screen.shown, std::vector<double>{2700});
    EXPECT_FALSE(Offered());
    // Once closed, the done event of a video someone else started pays nothing here.
    video->OnVideoClosed();
    video->OnVideoDone();
    EXPECT_EQ(credits->value().ToDouble(), 2700);
}

TEST_F(MoneyVideoTest, AShownOfferOutlastsTheAdButNotTheIncome) {
    Buy(3);
    adLoaded = false;
    Second();
    EXPECT_FALSE(Offered()) << "no ad, no offer";
    adLoaded = true;
    Second();
    ASSERT_TRUE(Offered());
    adLoaded = false;
    Second();
    EXPECT_TRUE(Offered());
    CreditsPerSecondUpdate::creditsPerSecond = LargeNumber::Zero();
    Second();
    EXPECT_FALSE(Offered());
}

TEST_F(MoneyVideoTest, ATapWhileNoAdIsLoadedStartsNothingAndIsOwedNothing) {
    Buy(3);
    Second();
    ASSERT_TRUE(Offered());
    adLoaded = false;  // the ad was used up elsewhere; the next one still loads
    video->tab->InvokeClick();
    EXPECT_EQ(adsShown, 0);
    EXPECT_FALSE(video->playing);
    // The next video is someone else's: it pays nothing here.
    video->OnVideoDone();
    EXPECT_EQ(credits->value().ToDouble(), 0);
    EXPECT_TRUE(screen.shown.empty());
    // The refused tap did not use up the offer, so the player can try again.
    EXPECT_TRUE(Offered());
}

}  // namespace
}  // namespace bonus_test
