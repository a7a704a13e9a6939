// SIGINT and SIGTERM (Ctrl-C, a closed terminal, a shutdown) end the game the way a player's quit
// does: it saves and exits, headless and in the window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ChildGame.h"
#include "engine/SaveStore.h"
#include "engine/WallClock.h"

namespace brontavo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int32_t kNow = 1767225600;

fs::path Work(const std::string& name) {
    const fs::path work =
        fs::temp_directory_path() / ("brontavo-stop-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(work);
    fs::create_directories(work / "save");
    return work;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessRunWithASave) {
    const int signal = GetParam();
    const fs::path work = Work("headless-" + std::to_string(signal));
    // Ten minutes of play that the signal cuts short after its first five seconds.
    std::ofstream(work / "play.script") << "wait 5\nprint value Credits\nwait 600\nprint value Credits\n";
    ChildGame game({"--headless", "--script", (work / "play.script").string(), "--save-dir",
                    (work / "save").string(), "--now", std::to_string(kNow)},
                   work / "stderr.txt");
    while (game.Output().find("Credits =") == std::string::npos && game.ReadSome(5000ms)) {
    }
    game.Signal(signal);
    game.Drain();
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_EQ(game.Output().find("Credits =", game.Output().find("Credits =") + 1), std::string::npos)
        << "the run went on to its end";
    EXPECT_NE(Slurp(work / "stderr.txt").find("the game quit and saved"), std::string::npos);

    engine::SaveStore save(work / "save");
    save.Read();
    EXPECT_GE(save.GetInt("lastTimestamp"), kNow + 5) << "saved when stopped, not before";
    EXPECT_EQ(save.GetIntArray("portController"), engine::SaveStore::IntArray{1});
    fs::remove_all(work);
}

// The window gets SIGINT and SIGTERM from SDL as a quit event, and quits as when it is closed.
TEST_P(StopSignal, ClosesTheWindowWithASave) {
    const int signal = GetParam();
    const fs::path work = Work("window-" + std::to_string(signal));
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto started = static_cast<std::int32_t>(engine::SystemWallClock().NowSeconds());
    ChildGame game({"--save-dir", (work / "save").string()}, work / "stderr.txt");
    // No output tells when the first frame has run (and loaded); a new game saves nothing
    // before it, so the signal waits until the launch is surely done.
    std::this_thread::sleep_for(3s);
    game.Signal(signal);
    game.Drain();
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << Slurp(work / "stderr.txt");
    engine::SaveStore save(work / "save");
    save.Read();
    EXPECT_GE(save.GetInt("lastTimestamp"), started);
    EXPECT_EQ(save.GetInt("tutorial"), 1) << "the new game, with its starter ship handed out";
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
}  // namespace brontavo::test
