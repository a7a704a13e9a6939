// Kills the game (SIGKILL: no handler, no quit, no save) at random points of play, 200 times, and
// checks after each kill that the save reads and that no more than 30 s of play was lost.
//
// "Play lost" is game time: the headless clock advances 1/60 s a frame, the script prints the
// game's time (`print state`, whole seconds) after every second of play, and the save holds the
// time it was written at ("lastTimestamp", whole seconds, on the same clock). The last printed
// time before the kill is a time the killed game had reached, so
//     lost >= printed - saved,
// and an autosave every 30 s keeps that at 30 or less. Each run starts from the save the previous
// run left, later on the clock, so progress of a run counts from its start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../platform/ChildGame.h"
#include "core/LargeNumber.h"
#include "engine/SaveStore.h"

namespace brontavo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
constexpr int kParallel = 8;
constexpr int kPlaySeconds = 600;  // more than any run lives: the kill always comes first
constexpr int kLatestKill = 150;   // seconds of play
constexpr std::int64_t kFirstLaunch = 1767225600;
constexpr std::int64_t kBetweenLaunches = 1000;  // seconds on the clock from one run to the next
constexpr std::int64_t kMaxLost = 30;

// Taps the ship each time it is back (a loop takes 6 s) and reports the time every second.
fs::path WriteScript(const fs::path& dir) {
    const fs::path file = dir / "play.script";
    std::ofstream out(file);
    for (int second = 0; second < kPlaySeconds; ++second) {
        out << "wait 1\nprint state\n";
        if (second % 7 == 0) out << "tap StartMap/Content/World/Port_1/ShipPoint/ShipMap\n";
    }
    return file;
}

// The game time of the last whole `print state` line in the output, or -1 when none came.
std::int64_t LastPrintedTime(const std::string& output) {
    const std::string key = "\"now\": ";
    for (auto at = output.rfind(key); at != std::string::npos;
         at = at ? output.rfind(key, at - 1) : std::string::npos) {
        const auto digits = at + key.size();
        const auto end = output.find_first_not_of("0123456789", digits);
        if (end != std::string::npos && end > digits) return std::stoll(output.substr(digits, end - digits));
        if (at == 0) break;
    }
    return -1;
}

// One save folder that is played, killed and relaunched over and over.
struct Player {
    fs::path dir;
    int run = 0;
    std::int64_t launchedAt = 0;  // the game clock at the start of the current run
    std::unique_ptr<ChildGame> game;
    std::int64_t killAtSecond = 0;  // of play; -1: during the launch, before the first frame
    std::chrono::microseconds delay{0};
    Clock::time_point started, reached;
    bool reachedKillPoint = false;
};

class KillDuringPlay : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() / ("brontavo-kill-" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        script_ = WriteScript(work_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(work_);
    }

    void Launch(Player& p) {
        p.launchedAt = kFirstLaunch + p.run * kBetweenLaunches;
        // A third of the kills land near an autosave, when a write is likely under way; a few
        // during the launch and load; the rest anywhere in the play.
        const int kind = std::uniform_int_distribution<int>(0, 9)(random_);
        if (kind == 0) {
            p.killAtSecond = -1;
            p.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random_));
        } else if (kind <= 3) {
            p.killAtSecond = 30 * std::uniform_int_distribution<int>(1, kLatestKill / 30)(random_) - 1;
            p.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(random_));
        } else {
            p.killAtSecond = std::uniform_int_distribution<int>(0, kLatestKill)(random_);
            p.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(random_));
        }
        p.reachedKillPoint = false;
        p.started = Clock::now();
        p.game = std::make_unique<ChildGame>(
            std::vector<std::string>{"--headless", "--script", script_.string(), "--save-dir", p.dir.string(),
                                     "--now", std::to_string(p.launchedAt), "--seed", std::to_string(p.run)},
            p.dir.parent_path() / (p.dir.filename().string() + ".stderr"));
    }

    // True once the player's game has been killed and checked.
    bool Step(Player& p) {
        if (!p.game->ReadSome(0ms)) {
            // The output ended before the kill: the game stopped by itself, which it must not.
            const int status = p.game->Wait();
            ADD_FAILURE() << p.dir << " run " << p.run << ": the game ended by itself (status " << status
                          << "): " << Slurp(p.dir.parent_path() / (p.dir.filename().string() + ".stderr"));
            return Finish(p);
        }
        const auto now = Clock::now();
        if (!p.reachedKillPoint) {
            const bool there =
                p.killAtSecond < 0 || LastPrintedTime(p.game->Output()) >= p.launchedAt + p.killAtSecond;
            if (!there) return false;
            p.reachedKillPoint = true;
            p.reached = p.killAtSecond < 0 ? p.started : now;
        }
        if (now - p.reached < p.delay) return false;
        p.game->Signal(SIGKILL);
        p.game->Drain();
        const int status = p.game->Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << p.dir << " run " << p.run << ": the game ended by itself (status " << status << ")";
        Check(p);
        return Finish(p);
    }

    bool Finish(Player& p) {
        p.game.reset();
        ++p.run;
        ++kills_;
        return true;
    }

    void Check(const Player& p) {
        const std::int64_t printed = LastPrintedTime(p.game->Output());
        std::int64_t saved = 0;
        if (fs::exists(p.dir / "SaveFile.json")) {
            engine::SaveStore save(p.dir);
            try {
                save.Read();
                saved = save.GetInt("lastTimestamp");
                (void)LargeNumber::Parse(save.GetString("value_Credits"));
            } catch (const std::exception& e) {
                ADD_FAILURE() << p.dir << " run " << p.run << ": the save does not read: " << e.what();
            }
        }
        if (printed < 0) return;  // killed before a second of play: nothing to lose
        const std::int64_t lost = printed - std::max(saved, p.launchedAt);
        EXPECT_LE(lost, kMaxLost) << p.dir << " run " << p.run << ": played to " << printed - p.launchedAt
                                  << " s, last save at " << saved - p.launchedAt << " s";
        if (lost > longestLoss_) longestLoss_ = lost;
    }

    fs::path work_, script_;
    std::mt19937 random_{20261224};
    int kills_ = 0;
    std::int64_t longestLoss_ = 0;
};

TEST_F(KillDuringPlay, TheSaveAlwaysReadsAndAtMostThirtySecondsAreLost) {
    std::vector<Player> players(kParallel);
    for (int i = 0; i < kParallel; ++i) {
        players[static_cast<std::size_t>(i)].dir = work_ / ("player" + std::to_string(i));
        fs::create_directories(players[static_cast<std::size_t>(i)].dir);
    }
    int launched = 0;
    while (kills_ < kKills) {
        bool busy = false;
        for (auto& p : players) {
            if (!p.game && launched < kKills) {
                Launch(p);
                ++launched;
            }
            if (p.game && !Step(p)) busy = true;
        }
        if (busy) std::this_thread::sleep_for(100us);
    }
    // Every file a killed game left was read by the next launch: none had to be kept aside.
    for (const auto& p : players)
        for (const auto& e : fs::directory_iterator(p.dir))
            EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    RecordProperty("longest_loss_seconds", static_cast<int>(longestLoss_));
    EXPECT_GT(longestLoss_, 20) << "the kills never came late after a save: the test proves little";
}

}  // namespace
}  // namespace brontavo::test
