/*
 * Runs the real game on a new save with one recording object installed as both analytics and
 * attribution service, then checks which tracking events reach it. Fight results go in through
 * Referee and tutorial steps through TutorialController, so the events pass through the listeners
 * the game itself has wired. The recorder must be installed before the game is built and must
 * outlive it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/GameEvent.h"
#include "data/Fight.h"
#include "data/FightLoader.h"
#include "data/FightManager.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "fight/FightOwner.h"
#include "scene/Game.h"
#include "services/TrackingController.h"
#include "services/TutorialController.h"

namespace {

using Scripts::Controller::TrackingController;
using Scripts::Controller::TutorialController;

// Implements both service interfaces in one object, which is why InstallServices gets the same
// pointer twice.
struct Recorder : engine::AnalyticsService, engine::AttributionService {
    std::vector<std::pair<std::string, int>> progressions;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> inApp;
    int initialized = 0;
    void Initialize() override { ++initialized; }
    // The status is checked here and not stored, so a progression event with another status fails
    // whichever test caused it.
    void ProgressionEvent(ProgressionStatus status, const std::string& name, int score) override {
        EXPECT_EQ(status, ProgressionStatus::Complete);
        progressions.emplace_back(name, score);
    }
    void InAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        inApp.emplace_back(name, parameters);
    }
};

// The fight engine's report of a result, as the fight screen makes it.
struct Referee : Scripts::Fight::FightOwner {
    void SetGui() override {}
    void FightDone(bool) override {}
    void Report(Scripts::Data::FightManager& m, const Scripts::Data::Fight& f, bool win) const {
        ReportResult(m, f, win);
    }
};

// The tracking as the scene wires it, in the real game.
class TrackingWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process id keeps test processes running side by side apart; tests in one process
        // share the folder, so it is emptied before each.
        dir = std::filesystem::temp_directory_path() / ("brontavo-tracking-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        TrackingController::InstallServices(&recorder, &recorder);
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir});
        game->Frame(1.0f / 60);  // the load: a new game at step 1
        manager = game->assets().Find<Scripts::Data::FightManager>(Scripts::Data::FightLoader::kManagerName);
        ASSERT_NE(manager, nullptr);
        referee.winEvent = game->assets().Find<Scripts::Objects::GameEvent>("winEvent");
    }
    void TearDown() override {
        // The game goes first, while the recorder is still installed; the services are then
        // cleared because the recorder dies with the fixture.
        game.reset();
        TrackingController::InstallServices(nullptr, nullptr);
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    // The id must exist in the loaded fight data, since the result of Find is dereferenced
    // directly.
    void Win(int fightId) { referee.Report(*manager, *manager->Find(fightId), true); }

    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    std::filesystem::path dir;
    Recorder recorder;
    Referee referee;
    std::unique_ptr<scene::Game> game;
    Scripts::Data::FightManager* manager = nullptr;
};

TEST_F(TrackingWiringTest, TheAnalyticsServiceStartsOnTheFirstFrame) {
    EXPECT_EQ(recorder.initialized, 1);
    EXPECT_TRUE(recorder.progressions.empty());  // a new game's first dock is not a purchase
}

TEST_F(TrackingWiringTest, AWonFightScoresTheFightNowOpen) {
    Win(1);
    ASSERT_EQ(recorder.progressions.size(), 1u);
    EXPECT_EQ(recorder.progressions[0], (std::pair<std::string, int>{"fight", 2}));
    // No count is checked after this, so the test holds whether the repeat sends a second event or
    // none.
    Win(1);  // an old fight again: the campaign stays where it is
    EXPECT_EQ(recorder.progressions.back(), (std::pair<std::string, int>{"fight", 2}));
}

TEST_F(TrackingWiringTest, TheTutorialsEndSendsBothCompletionEventsOnce) {
    auto* tutorial = TutorialController::Instance();
    // Set directly to skip the earlier steps; increase is then called with the step that is
    // current.
    tutorial->currentStep = TutorialController::STEP_10;
    tutorial->increase(TutorialController::STEP_10);  // 10 -> 11: nothing yet
    EXPECT_TRUE(recorder.inApp.empty());
    EXPECT_TRUE(recorder.progressions.empty());
    Win(1);
    tutorial->increase(TutorialController::STEP_11);  // the result screen closed: the end
    EXPECT_TRUE(tutorial->isDone());
    ASSERT_EQ(recorder.inApp.size(), 1u);
    EXPECT_EQ(recorder.inApp[0].first, "af_tutorial_completion");
    EXPECT_EQ(recorder.inApp[0].second, (std::map<std::string, std::string>{{"af_success", "1"}}));
    std::vector<std::pair<std::string, int>> expected{{"fight", 2}, {"tutorial", 1}};
    // Sorting makes the comparison independent of which event came first; the expected list is
    // already in sorted order.
    std::sort(recorder.progressions.begin(), recorder.progressions.end());
    EXPECT_EQ(recorder.progressions, expected);
    // Another win and another closing step after the end must not send the completion event again.
    Win(2);
    tutorial->increase(TutorialController::STEP_11);
    EXPECT_EQ(recorder.inApp.size(), 1u);
}

}  // namespace
