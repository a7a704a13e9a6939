/*
 * Drives the rewarded video from request to reward against a simulated ad network, stepping frames
 * with Run and comparing the order of the events the game receives. The fixture hands the network
 * to the ads object before any frame runs, and a probe component records the pause and resume
 * notices around a video. Timings sit just before or after a limit, so a changed delay in the
 * configuration calls for new numbers in the tests. The capped tests add a wall clock moved by
 * hand, because hourly and daily limits depend on it and not on frames alone. The last tests read
 * the network's settings from JSON and check the errors for bad ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../services/AdsTestScene.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Singleton.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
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
        // Sampled inside the notice, since a look at the flag after the frame would not tell what
        // was known at the moment of resuming.
        if (!paused) closedPendingAtResume = AdsSDK::Instance()->rewardedVideoClosed;
    }
};

class SimulatedRewardedVideoTest : public testing_support::AdsTestScene {
protected:
    // Loads take 1 s and succeed, a video lasts 3 s, and the empty last field sets no cap.
    platform::SimulatedRewardedVideo service{{1.0, false, 3.0, {}}};
    PauseProbe* probe = nullptr;

    void SetUp() override {
        MakeAds(service);
        probe = &scene.CreateObject("Probe").AddComponent<PauseProbe>();
        // The probe reads the flag through Instance(), so that must be the object this fixture
        // made.
        ASSERT_EQ(AdsSDK::Instance(), ads);
    }
    // Waits 1.2 s, past the 1 s load delay, and clears the events so that tests see only what
    // follows the load. A failed ASSERT here leaves just this helper, and the calling test goes
    // on.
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
    // 0.9 s falls short of the 1 s delay; 0.3 s more makes 1.2 s and passes it.
    Run(0.3);
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(service.testDeviceIds(), std::vector<std::string>{AdsSDK::kTestDeviceId});
}

TEST_F(SimulatedRewardedVideoTest, ShowingPausesTheGameBehindAFullScreenPlayer) {
    LoadAndShow();
    EXPECT_TRUE(service.playing());
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    // Game time stands still here, yet the countdown below still moves, so it cannot run on scaled
    // time.
    EXPECT_FLOAT_EQ(scene.time().timeScale(), 0);
    auto* player = scene.Find("AdPlayer");
    ASSERT_NE(player, nullptr);
    // Holds only for the last of the root's children.
    EXPECT_EQ(player->siblingIndex() + 1, static_cast<int>(scene.root().children().size()));
    ASSERT_NE(scene.Find("AdPlayer/Close"), nullptr);
    EXPECT_NE(scene.Find("AdPlayer/Close")->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(Countdown(), "3");
    Run(1.5);
    // 1.5 s of the 3 s are left, and the countdown rounds up to 2.
    EXPECT_EQ(Countdown(), "2");
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());  // the shown ad is used up
}

TEST_F(SimulatedRewardedVideoTest, WatchingToTheEndPaysThenClosesAndResumes) {
    LoadAndShow();
    // 3.1 s is just past the end of the video but before the player closes by itself, which the
    // next second brings.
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
    // The pause notices are checked right after the click, the events only after a few more frames
    // have run.
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "closed"}));
    EXPECT_EQ(scene.Find("AdPlayer"), nullptr);
}

TEST_F(SimulatedRewardedVideoTest, ClosingAfterTheEndStillPays) {
    LoadAndShow();
    // 3.3 s lies between the end of the video and the automatic close, so the Close button is
    // still there to click.
    Run(3.3);
    scene.Find("AdPlayer/Close")->GetComponent<engine::Button>()->Click();
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "done", "closed"}));
}

TEST_F(SimulatedRewardedVideoTest, FailingNetworkRetriesEveryThirtySeconds) {
    // Set before the first frame so that the first load already fails. It fails at about 1 s and
    // is retried at about 31 s and 62 s; the checks fall at 1.2, 30.2, 31.4 and 62.4 s.
    service.SetConfig({1.0, true, 3.0, {}});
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
    // The start event comes from the request to play, not from a video being shown, so it appears
    // here without any pause.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FALSE(service.playing());
    EXPECT_TRUE(probe->pauses.empty());
    EXPECT_EQ(scene.Find("AdPlayer"), nullptr);
}

// A network capped at two videos an hour and three a day, on a wall clock the test moves.
class CappedVideoTest : public SimulatedRewardedVideoTest {
protected:
    engine::ManualWallClock clock{1798761600};
    // Declared after clock, so it is destroyed first, while the clock still exists.
    engine::ScopedWallClock useClock{clock};

    void SetUp() override {
        // The cap must be in place before the base SetUp hands the service to the ads.
        service.SetConfig({1.0, false, 3.0, platform::AdFrequencyCap{2, 3}});
        SimulatedRewardedVideoTest::SetUp();
    }
    // Frames and the wall clock move together.
    void Pass(double seconds) {
        // The frames run on the old wall time, and the clock then jumps by the whole span at once.
        Run(seconds);
        clock.Advance(seconds);
    }
    // Needs a load already under way, as 1.2 s covers the load delay but not the 30 s wait for a
    // retry.
    void Watch() {
        Pass(1.2);
        ASSERT_TRUE(ads->rewardedVideo()->isLoaded());
        ads->playRewardedVideo();
        Pass(3.0 + platform::SimulatedRewardedVideo::kAutoCloseSeconds + 0.1);
        ASSERT_FALSE(service.playing());
    }
};

TEST_F(CappedVideoTest, NoAdLoadsPastTheHoursCapUntilTheFirstShowIsAnHourOld) {
    Watch();
    Watch();
    Pass(1.2);
    EXPECT_TRUE(service.Capped());
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded()) << "no fill while capped";
    // The game's own retry every 30 s finds an ad once the first show has left the hour.
    clock.Advance(3600 - 2 * 4.2 - 1.2);
    // The clock was moved on by 3590.4 s, which puts the first show outside the hour. The second
    // is some seconds younger and still counts, and one is below the limit of two.
    EXPECT_FALSE(service.Capped());
    Pass(32);
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
}

TEST_F(CappedVideoTest, NoAdLoadsPastTheDaysCapUntilTheFirstShowIsADayOld) {
    Watch();
    Watch();
    clock.Advance(3600);
    // 32 s covers the 30 s wait for a retry and the 1 s load.
    Pass(32);
    Watch();
    clock.Advance(3600);
    Pass(32);
    EXPECT_TRUE(service.Capped()) << "three a day, though none this hour";
    EXPECT_FALSE(ads->rewardedVideo()->isLoaded());
    // Two hours have already been added, so this brings the total past 24 hours: the first two
    // shows drop out of the day and only the third still counts.
    clock.Advance(24 * 3600 - 2 * 3600);
    Pass(32);
    EXPECT_FALSE(service.Capped());
    EXPECT_TRUE(ads->rewardedVideo()->isLoaded());
}

TEST(AdConfigTest, TheShippedNetworkShowsHalfMinuteVideosTenAnHourThirtyADay) {
    const auto config = platform::LoadAdConfig(std::filesystem::path(BRONTAVO_ASSET_DIR) / "Ads.json");
    EXPECT_EQ(config.videoSeconds, 30);
    ASSERT_TRUE(config.cap);
    EXPECT_EQ(config.cap->perHour, 10);
    EXPECT_EQ(config.cap->perDay, 30);
}

TEST(AdConfigTest, AMalformedFileNamesTheFieldAndFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("brontavo-ads-" + std::to_string(::getpid()) + ".json");
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"capPerHour": 10, "capPerDay": 30})", "videoSeconds: expected a number from 0 to 3600"},
        {R"({"videoSeconds": -1, "capPerHour": 10, "capPerDay": 30})", "videoSeconds: expected a number"},
        {R"({"videoSeconds": 30, "capPerHour": 2.5, "capPerDay": 30})",
         "capPerHour: expected a whole number"},
        {R"({"videoSeconds": 30, "capPerHour": 0, "capPerDay": 30})",
         "capPerHour: expected a whole number from 1"},
        {R"({"videoSeconds": 30, "capPerHour": 10})", "capPerDay: expected a whole number"},
        {R"({"videoSeconds": 30, "capPerHour": 10, "capPerDay": 5})",
         "capPerDay: 5 is less than capPerHour (10)"},
    };
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the file is loaded. The path and the message are searched as one string, so the field
    // must follow the file name directly.
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        try {
            (void)platform::LoadAdConfig(file);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + ": " + c.message), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove(file);
    // With the file gone, loading must throw as well and not fall back to defaults.
    EXPECT_THROW((void)platform::LoadAdConfig(file), std::runtime_error);
}

}  // namespace
