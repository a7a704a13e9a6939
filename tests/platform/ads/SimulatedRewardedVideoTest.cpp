#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../services/AdsTestScene.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "services/AdsSDK.h"
#include "services/RewardedVideo.h"

namespace {

using Scripts::Ads::AdsSDK;

// Writes down the application notices and whether the video's end was already known then.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    bool closedPendingAtResume = false;
    void OnApplicationPause(bool paused) override {
        pauses.push_back(paused);
        if (!paused) closedPendingAtResume = AdsSDK::Instance()->rewardedVideoClosed;
    }
};

class SimulatedRewardedVideoTest : public testing_support::AdsTestScene {
protected:
    platform::SimulatedRewardedVideo service{{1.0, false, 3.0}};
    PauseProbe* probe = nullptr;

    void SetUp() override {
        MakeAds(service);
        probe = &scene.CreateObject("Probe").AddComponent<PauseProbe>();
        ASSERT_EQ(AdsSDK::Instance(), ads);
    }
    void LoadAndShow() {
        Run(1.2);
        ASSERT_TRUE(ads->rewardedVideo()->isLoaded());
        events.clear();
        ads->playRewardedVideo();
    }
    [[nodiscard]] std::string Countdown() const {
        auto* o = scene.Find("AdPlayer/Countdown");
        return o ? o->GetComponent<engine::Text>()->text : "<none>";
    }
};

TEST_F(SimulatedRewardedVideoTest, AdLoadsAfterTheDelay) {
    Run(0.9);
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
    EXPECT_TRUE(events.empty());
    Run(0.3);
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(service.testDeviceIds(), std::vector<std::string>{AdsSDK::kTestDeviceId});
}

TEST_F(SimulatedRewardedVideoTest, ShowingPausesTheGameBehindAFullScreenPlayer) {
    LoadAndShow();
    EXPECT_TRUE(service.playing());
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 0);
    auto* player = scene.Find("AdPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->siblingIndex() + 1, static_cast<int>(scene.root().children().size()));
    ASSERT_NE(scene.Find("AdPlayer/Close"), nullptr);
    EXPECT_NE(scene.Find("AdPlayer/Close")->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(Countdown(), "3");
    Run(1.5);
    EXPECT_EQ(Countdown(), "2");
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());  // the shown ad is used up
}

TEST_F(SimulatedRewardedVideoTest, WatchingToTheEndPaysThenClosesAndResumes) {
    LoadAndShow();
    Run(3.1);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_EQ(events, std::vector<std::string>{"start"});  // nothing paid before it closes
    Run(1.0);
    EXPECT_FALSE(service.playing());
    EXPECT_EQ(scene.Find("AdPlayer"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "done", "closed"}));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(probe->closedPendingAtResume);
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 1);
    Run(1.2);  // the next ad, requested on close
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
    EXPECT_EQ(events.back(), "loaded");
}

TEST_F(SimulatedRewardedVideoTest, ClosingEarlyPaysNothing) {
    LoadAndShow();
    Run(1.0);
    scene.Find("AdPlayer/Close")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(service.playing());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 1);
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "closed"}));
    EXPECT_EQ(scene.Find("AdPlayer"), nullptr);
}

TEST_F(SimulatedRewardedVideoTest, ClosingAfterTheEndStillPays) {
    LoadAndShow();
    Run(3.3);
    scene.Find("AdPlayer/Close")->GetComponent<engine::Button>()->Click();
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "done", "closed"}));
}

TEST_F(SimulatedRewardedVideoTest, FailingNetworkRetriesEveryThirtySeconds) {
    service.SetConfig({1.0, true, 3.0});
    Run(1.2);
    EXPECT_EQ(service.loadRequests(), 1);
    Run(29.0);
    EXPECT_EQ(service.loadRequests(), 1);
    Run(1.2);
    EXPECT_EQ(service.loadRequests(), 2);
    Run(31.0);  // each attempt: the load delay, then 30 s
    EXPECT_EQ(service.loadRequests(), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
}

TEST_F(SimulatedRewardedVideoTest, ShowingAnAdThatIsNotLoadedShowsNothing) {
    Run(0.5);
    ads->playRewardedVideo();
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FALSE(service.playing());
    EXPECT_TRUE(probe->pauses.empty());
    EXPECT_EQ(scene.Find("AdPlayer"), nullptr);
}

}  // namespace
