/*
 * Checks when the offer to watch a video for munition appears, how long it stays and what a
 * watched video pays. SetUp builds the ads, the confirmation screen and the offer's own objects in
 * one scene and forwards the reward and close events to the video. Tests then set the conditions,
 * move the wall clock with Tick, and run a scene frame when ad callbacks have to be delivered.
 * Clock and frames are separate: Tick runs no frame, and a frame does not advance the manual
 * clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../CaseName.h"
#include "../engine/services/FakeRewardedVideoService.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "data/Building.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/OverlayScreen.h"
#include "screens/VideoMunition.h"
#include "services/AdsSDK.h"
#include "services/MunitionVideo.h"
#include "services/RewardedVideo.h"

namespace {

using brontavo::test::CaseName;
using brontavo::test::operator<<;
using Scripts::Bonus::MunitionVideo;

// The munition video over a fake ad network: the test decides when an ad is ready and what the
// viewer does, and moves the wall clock.
class MunitionVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both singletons are touched and everything registered is reset before this test's scene
        // becomes current, so that no instance from an earlier test answers here.
        engine::Scene::SetCurrent(nullptr);
        (void)Scripts::Ads::AdsSDK::Instance();
        (void)Scripts::Screens::Overlay::OverlayScreen::Instance();
        Scripts::SingletonRegistry::ResetAll();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        engine::Log::SetEcho(false);
        Scripts::Ads::AdsSDK::InstallService(&service);
        auto& ads = scene.CreateObject("AdsSDK").AddComponent<Scripts::Ads::AdsSDK>();
        ads.rewardedAdDone = &assets.Add<Scripts::Objects::GameEvent>("rewardedAdDone");
        ads.rewardedAdClosed = &assets.Add<Scripts::Objects::GameEvent>("rewardedAdClosed");
        munition = &assets.Add<Scripts::Objects::DoubleValue>("Munition");
        fightBuilding.type = Scripts::Data::Building::Type::Fight;
        fightBuilding.bought = true;
        auto& screen = scene.CreateObject("VideoMunition");
        confirm = &screen.AddComponent<Scripts::Screens::Overlay::VideoMunition>();
        confirm->txtMunition = &scene.CreateObject("Txt", &screen).AddComponent<engine::Text>();
        // The confirmation starts hidden, so finding it active later proves that a payment opened
        // it.
        screen.SetActive(false);
        scene.CreateObject("Overlays").AddComponent<Scripts::Screens::Overlay::OverlayScreen>().videoMunition = confirm;
        // Built inactive and bound first, as the layout does, so it wakes with its fields set.
        auto& holder = scene.CreateObject("Video");
        holder.SetActive(false);
        video = &holder.AddComponent<MunitionVideo>();
        video->munition = munition;
        video->fightBuilding = &fightBuilding;
        video->tab = &scene.CreateObject("Tab", &holder).AddComponent<engine::Button>();
        // The building button sits inside the bubble, which is what appears and disappears;
        // BubbleShown reads this parent and not the button itself.
        auto& bubble = scene.CreateObject("Bubble", &holder);
        video->building = &scene.CreateObject("Building", &bubble).AddComponent<engine::Button>();
        // Ad events reach the video only through these two listeners. Without them a reward or a
        // close would leave playing and the munition unchanged.
        Listen(*ads.rewardedAdDone, [this] { video->OnVideoDone(); });
        Listen(*ads.rewardedAdClosed, [this] { video->OnVideoClosed(); });
        holder.SetActive(true);
        scene.Frame(1.0f / 60);  // creation: the cooldown starts now
        // Comes after the first frame, in which the SDK asks for initialisation; the first ad
        // exists from here on, not yet loaded.
        service.CompleteInitialization();
        scene.Frame(1.0f / 60);
    }
    void TearDown() override {
        // The static pointers lead to members of this fixture, so they are cleared before those
        // members are destroyed.
        Scripts::Ads::AdsSDK::InstallService(nullptr);
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
        engine::Log::SetEcho(true);
    }

    // Makes a separate scene object with the event's name to carry the listener.
    void Listen(Scripts::Objects::GameEvent& event, std::function<void()> response) {
        auto& listener = scene.CreateObject(event.name()).AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&event);
        listener.AddResponse(std::move(response));
    }
    // update takes a change and not a new amount, so the difference is passed: going from 19 to 24
    // adds 5.
    void SetMunition(int amount) { munition->update(amount - munition->value().ToDouble()); }
    // Completes the newest ad, then runs a frame so that the SDK can deal with the result.
    void LoadAd() {
        service.lastAd().CompleteLoad();
        scene.Frame(1.0f / 60);
    }
    // Moves the wall clock first, so the game tick already sees the new time. With no argument the
    // conditions are simply judged again at the same moment.
    void Tick(double seconds = 0) {
        clock.Advance(seconds);
        video->OnGameTick();
    }
    [[nodiscard]] bool BubbleShown() const { return video->building->gameObject().parent()->activeSelf(); }

    // The clock comes before the scope that installs it, and clock, service and assets come before
    // the scene, so each is destroyed after the things that use it.
    engine::ManualWallClock clock{1'700'000'000};
    engine::ScopedWallClock useClock{clock};
    engine::FakeRewardedVideoService service;
    engine::AssetRegistry assets;
    engine::Scene scene;
    Scripts::Objects::DoubleValue* munition = nullptr;
    Scripts::Data::Building fightBuilding;
    Scripts::Screens::Overlay::VideoMunition* confirm = nullptr;
    MunitionVideo* video = nullptr;
};

// One combination of conditions; shown is the expected answer, both for the offer's own flag and
// for the visible bubble.
struct Offer {
    const char* name;
    bool owned;
    bool adLoaded;
    int munition;
    double waited;  // seconds since start
    bool shown;
};

class MunitionVideoOffer : public MunitionVideoTest, public ::testing::WithParamInterface<Offer> {};

// The offer needs all four: the Fight building, a loaded ad, munition below 20, the cooldown over.
TEST_P(MunitionVideoOffer, ShowsExactlyWhenEveryConditionHolds) {
    const Offer& c = GetParam();
    // The conditions are changed after SetUp but before the first tick, so the one Tick below
    // judges all of them together.
    fightBuilding.bought = c.owned;
    SetMunition(c.munition);
    if (c.adLoaded) LoadAd();
    Tick(c.waited);
    EXPECT_EQ(video->offerShown(), c.shown);
    EXPECT_EQ(BubbleShown(), c.shown);
}

// The four middle rows each break exactly one condition, so a failure points to its cause. They
// also fix the limits: 19 is low enough and 20 is not, and at 120 s the cooldown still holds while
// at 121 s it is over.
INSTANTIATE_TEST_SUITE_P(Conditions, MunitionVideoOffer,
                         ::testing::Values(Offer{"all hold", true, true, 19, 121, true},
                                           Offer{"no fight building", false, true, 19, 121, false},
                                           Offer{"no ad loaded", true, false, 19, 121, false},
                                           Offer{"munition at 20", true, true, 20, 121, false},
                                           Offer{"cooldown at its last second", true, true, 19, 120, false},
                                           Offer{"no munition, long after", true, true, 0, 500, true}),
                         CaseName{});

TEST_F(MunitionVideoTest, OnceShownTheOfferStaysAsMunitionRisesAndTheAdIsUsedElsewhere) {
    SetMunition(19);
    LoadAd();
    Tick(121);
    ASSERT_TRUE(video->offerShown());
    // At 20 a new offer would be refused, so this shows that the conditions are tested for opening
    // an offer and not for keeping it.
    SetMunition(20);
    Tick(1);
    EXPECT_TRUE(video->offerShown());
    Scripts::Ads::AdsSDK::Instance()->rewardedVideo()->show();  // another screen's video
    Tick(1);
    EXPECT_TRUE(video->offerShown());
}

// Watching pays 2 (past 25 too), shows the confirmation and restarts the cooldown.
TEST_F(MunitionVideoTest, AWatchedVideoAddsTwoAndRestartsTheCooldown) {
    SetMunition(19);
    LoadAd();
    Tick(121);
    SetMunition(24);  // refilled meanwhile: the offer stays
    Tick(1);
    video->tab->Click();
    EXPECT_TRUE(video->playing);
    // Reward and close only wait here; munition and playing change in the frame below. The reward
    // has to be handled while playing is still set, because the close clears it.
    service.lastAd().EarnReward();
    service.lastAd().Close();
    scene.Frame(1.0f / 60);  // done, then closed, in this order
    EXPECT_EQ(munition->value().ToDouble(), 26);
    EXPECT_FALSE(video->playing);
    EXPECT_FALSE(video->offerShown());
    EXPECT_TRUE(confirm->gameObject().activeSelf());
    EXPECT_EQ(confirm->txtMunition->text, "2");
    // Closing requested a new ad, which must be loaded before an offer can come back. With
    // munition at 10 as well, the cooldown is the only condition left to decide.
    LoadAd();
    SetMunition(10);
    // The cooldown counts from the payment: 120 s later the offer is still hidden, and one second
    // more brings it back.
    Tick(120);
    EXPECT_FALSE(video->offerShown());
    Tick(1);
    EXPECT_TRUE(video->offerShown());
}

TEST_F(MunitionVideoTest, AVideoClosedEarlyPaysNothingAndKeepsTheOffer) {
    SetMunition(5);
    LoadAd();
    Tick(121);
    // Starts the video from the button in the bubble; the test above uses the tab, and both lead
    // to the same video.
    video->building->Click();
    service.lastAd().Close();
    scene.Frame(1.0f / 60);
    EXPECT_EQ(munition->value().ToDouble(), 5);
    EXPECT_FALSE(video->playing);
    // The offer survives although the ad requested by the close has not loaded, and an unpaid
    // video does not restart the cooldown.
    Tick(1);
    EXPECT_TRUE(video->offerShown());
}

// A video someone else started (the money boost, the welcome back) pays no munition.
TEST_F(MunitionVideoTest, AnotherScreensVideoPaysNoMunition) {
    SetMunition(5);
    LoadAd();
    // Shown directly through the SDK, past both buttons, so playing is never set and the reward is
    // not taken as this video's own.
    Scripts::Ads::AdsSDK::Instance()->rewardedVideo()->show();
    service.lastAd().EarnReward();
    scene.Frame(1.0f / 60);
    // The frame has already delivered the event through the listener; a direct second call must
    // pay nothing either.
    video->OnVideoDone();
    EXPECT_EQ(munition->value().ToDouble(), 5);
}

// Bought late, the building brings its first offer a full cooldown later at the earliest.
TEST_F(MunitionVideoTest, TheCooldownRestartsWhileTheBuildingIsNotOwned) {
    fightBuilding.bought = false;
    SetMunition(5);
    LoadAd();
    // This tick moves the start of the cooldown to the present, as the building is not owned. The
    // 500 s before it count for nothing: the offer is missing 60 s later and appears at 60 + 61 =
    // 121 s.
    Tick(500);
    EXPECT_FALSE(video->offerShown());
    fightBuilding.bought = true;
    Tick(60);
    EXPECT_FALSE(video->offerShown());
    Tick(61);
    EXPECT_TRUE(video->offerShown());
}

}  // namespace
