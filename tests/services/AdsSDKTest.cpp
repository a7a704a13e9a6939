/*
 * Follows a rewarded ad through its life: initialisation, load, show, reward, close and retry.
 * Each test plays the ad network by completing or failing steps on the fake service, then runs
 * frames and compares the list of raised event names. Loaded, done and closed come out in the next
 * frame and in a fixed order, while start is raised within the call that shows the ad. Started and
 * Loaded bring a test to the two usual starting points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "../engine/services/FakeRewardedVideoService.h"
#include "services/AdsSDK.h"
#include "services/RewardedVideo.h"

namespace {

using Scripts::Ads::AdsSDK;
using Scripts::Objects::GameEvent;

// An AdsSDK against the fake service, with every event it raises written down in order.
class AdsSDKTest : public testing_support::AdsTestScene {
protected:
    engine::FakeRewardedVideoService service;

    void SetUp() override {
        MakeAds(service);
        // Stops here if the singleton still answers with another instance than the one just built.
        ASSERT_EQ(AdsSDK::Instance(), ads);
    }
    // First frame plus the service's "ready": the first ad is loading.
    engine::FakeRewardedAd& Started() {
        // The SDK asks the service to initialise during this frame, so the completion below has a
        // request to answer.
        Frame();
        service.CompleteInitialization();
        return service.lastAd();
    }
    engine::FakeRewardedAd& Loaded() {
        auto& ad = Started();
        ad.CompleteLoad();
        Frame();
        // The frame has just raised "loaded"; clearing it lets a test compare only what it causes
        // itself.
        events.clear();
        return ad;
    }
};

TEST_F(AdsSDKTest, FirstFrameInitialisesThenLoadsANonPersonalisedAd) {
    ASSERT_NE(ads->rewardedVideo(), nullptr);
    EXPECT_EQ(ads->rewardedVideo()->unitId(), AdsSDK::kRewardedAdUnitId);
    Frame();
    EXPECT_EQ(service.initializeCount(), 1);
    EXPECT_TRUE(service.ads().empty());  // nothing before the service is ready
    service.CompleteInitialization();
    EXPECT_EQ(service.testDeviceIds(), std::vector<std::string>{AdsSDK::kTestDeviceId});
    ASSERT_EQ(service.ads().size(), 1u);
    auto& ad = service.lastAd();
    EXPECT_EQ(ad.adUnitId(), AdsSDK::kRewardedAdUnitId);
    EXPECT_EQ(ad.loadCount(), 1);
    EXPECT_TRUE(ad.subscribed());
    EXPECT_EQ(ad.lastRequest().extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
}

TEST_F(AdsSDKTest, LoadedAdIsAnnouncedInTheNextFrame) {
    auto& ad = Started();
    ad.CompleteLoad();
    // The two signals differ in time: isLoaded is true as soon as the service reports, while the
    // event waits for the frame.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // A second frame shows that the announcement is used up and not raised again.
    Frame();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdsSDKTest, RewardComesBeforeCloseInTheSameFrame) {
    using Outcome = void (engine::FakeRewardedAd::*)();
    // Holds the two viewer callbacks in the order in which one round of the loop fires them.
    struct Case {
        Outcome first, second;
    };
    Loaded();
    // Both arrival orders must give the same result, since a network may report the close before
    // the reward.
    for (Case c : {Case{&engine::FakeRewardedAd::EarnReward, &engine::FakeRewardedAd::Close},
                   Case{&engine::FakeRewardedAd::Close, &engine::FakeRewardedAd::EarnReward}}) {
        ads->playRewardedVideo();
        // Drops the "start" that playing has just raised.
        events.clear();
        // Keeps the shown ad itself, because closing it requests a new one and lastAd() would then
        // return that one. In the second round the reward arrives after the close and must still
        // go to the old ad.
        auto shown = service.ads().back();
        (shown.get()->*c.first)();
        (shown.get()->*c.second)();
        EXPECT_TRUE(events.empty());
        Frame();
        EXPECT_EQ(events, (std::vector<std::string>{"done", "closed"}));
        // Gives the next round a loaded ad to play; the frame after it uses up the "loaded" event,
        // so it can't turn up in that round's list.
        service.lastAd().CompleteLoad();  // the ad requested on close
        Frame();
    }
}

TEST_F(AdsSDKTest, SeveralCallbacksOfOneKindGiveOneEvent) {
    auto& ad = Started();
    ad.CompleteLoad();
    ad.CompleteLoad();
    ad.EarnReward();
    ad.EarnReward();
    Frame();
    // Four callbacks give two events, and "done" comes first although the load was reported before
    // the reward: the order is fixed by kind and not by arrival.
    EXPECT_EQ(events, (std::vector<std::string>{"done", "loaded"}));
}

TEST_F(AdsSDKTest, FailedLoadIsRetriedEveryThirtySecondsQuietly) {
    Started().FailLoad();
    for (std::size_t attempt = 2; attempt <= 4; ++attempt) {
        // Brackets the wait from both sides: 29.5 s after a failure there is no new ad, and at
        // 30.5 s there is one. A retry makes a new ad object, so its own load count is 1. Failing
        // it again starts the next wait.
        Run(29.5);
        EXPECT_EQ(service.ads().size(), attempt - 1);
        Run(1.0);
        ASSERT_EQ(service.ads().size(), attempt);
        EXPECT_EQ(service.lastAd().loadCount(), 1);
        service.lastAd().FailLoad();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
}

TEST_F(AdsSDKTest, ClosingRequestsTheNextAdAtOnce) {
    auto& first = Loaded();
    ads->playRewardedVideo();
    EXPECT_EQ(first.showCount(), 1);
    first.Close();
    // No frame has run since Close, so the request was made inside the callback itself.
    ASSERT_EQ(service.ads().size(), 2u);
    auto& next = service.lastAd();
    EXPECT_EQ(next.loadCount(), 1);
    EXPECT_EQ(next.lastRequest().extras.at("npa"), "1");
    EXPECT_EQ(ads->rewardedVideo()->ad(), &next);
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
    next.CompleteLoad();
    Frame();
    // "closed" and "loaded" were both waiting for the same frame, and the close is announced
    // first.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "closed", "loaded"}));
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
}

TEST_F(AdsSDKTest, CloseWithoutRewardRaisesOnlyClosed) {
    auto& ad = Loaded();
    ads->playRewardedVideo();
    ad.Close();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "closed"}));
}

TEST_F(AdsSDKTest, ShowRaisesStartEvenWhenNothingShows) {
    ads->rewardedVideo()->show();  // before any ad exists
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    auto& ad = Started();
    ads->rewardedVideo()->show();  // ad not loaded yet
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(ad.showCount(), 0);
}

TEST_F(AdsSDKTest, WithoutAServiceNoAdEverLoads) {
    // The service is taken away before the first frame, when the SDK would start using it.
    // Clearing the log makes sure the message found below comes from this run.
    AdsSDK::InstallService(nullptr);
    engine::Log::Clear();
    Run(1.0);
    EXPECT_TRUE(engine::Log::Contains("no rewarded video service"));
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
    ads->playRewardedVideo();
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(AdsSDKTest, CallbacksAfterTheSceneIsGoneAreIgnored) {
    auto& ad = Started();
    // Holds the ad beyond the life of the SDK, so that its callbacks can still be fired when
    // nobody should be listening.
    auto keep = service.ads().back();
    scene.Destroy(ads->gameObject());
    // Lets the scene carry out the destruction; ads must not be used from here on.
    Frame();
    keep->CompleteLoad();
    keep->Close();
    keep->FailLoad();
    // Neither the close nor the failed load has led to another request, so the count stays at the
    // one ad from the start.
    EXPECT_EQ(service.ads().size(), 1u);
    (void)ad;
}

}  // namespace
