/*
 * Feeds short scripts to ScriptRunner with the real game behind it and checks the failure reason,
 * the printed output, the wall clock and the save folder. Run builds a runner whose factory
 * launches a game on the fixture's folder, so a restart inside a script finds what the previous
 * launch saved. The clock is manual and starts at a fixed time, which makes elapsed time exact.
 * Splitting a line into words needs no game and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/Log.h"
#include "platform/headless/ScriptRunner.h"
#include "scene/Game.h"

namespace {

using platform::ScriptRunner;

// The runner against the real game, in a save directory of its own.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("brontavo-runner-" + std::to_string(::getpid()));
        // The name holds just the process id, so tests in one process share the path, and
        // leftovers would make the game start from an old save.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The runner, and any game it still holds, goes before the folder it uses is removed.
        runner.reset();
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    // Clock, output and save folder belong to the fixture and are not reset here, so a second Run
    // in the same test continues with them. The runner stays alive after the call, until the next
    // Run or TearDown.
    ScriptRunner::Result Run(const std::string& script) {
        runner = std::make_unique<ScriptRunner>(
            [this] { return std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir}); }, clock, out);
        std::istringstream in(script);
        return runner->Run(in);
    }

    // Declared before the runner, as are the output and folder, so they outlive it: members are
    // destroyed in reverse order.
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    std::ostringstream out;
    std::filesystem::path dir;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, BadLinesFailWithTheirNumberAndReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // Comments and blank lines count towards the line number, as the second case shows: its bad
    // wait is the third line. Some cases run frames or quit first to bring the game into the state
    // the failing line needs.
    const Case cases[] = {
        {"wait 1\nsail away\n", "line 2: unknown command 'sail'"},
        {"# comment\n\nwait soon\n", "line 3: bad seconds 'soon'"},
        {"wait -1\n", "line 1: bad seconds '-1'"},
        {"tap Nowhere/Button\n", "line 1: no object at 'Nowhere/Button'"},
        {"tap TopBar\n", "line 1: 'TopBar' is not a button"},
        {"tap FightMap\n", "line 1: 'FightMap' is hidden"},
        {"frames 2\ntap Menu/Shop\n", "line 2: 'Menu/Shop' is not interactable"},
        {"expect FightMap visible\n", "line 1: expected FightMap visible, actual FightMap hidden"},
        {"expect value Credits > 5\n", "line 1: expected value Credits > 5, actual 0"},
        {"expect value Credits >> 5\n", "line 1: unknown comparison '>>' (use == != < <= > >=)"},
        {"expect value Credits == lots\n", "line 1: bad amount: Invalid argument: lots"},
        {"expect value Gold == 5\n", "line 1: no value named 'Gold'"},
        {"expect TopBar/Credits text \"7\"\n", "line 1: expected TopBar/Credits text \"7\", actual \"0\""},
        {"clock 60\n", "line 1: usage: clock +SECONDS"},
        {"tap \"Menu\n", "line 1: unterminated quote"},
        {"quit\nwait 1\n", "line 2: the game has quit: only clock, expect, print and restart until it starts again"},
    };
    for (const auto& c : cases) {
        auto result = Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        // The reason starts with the line and what was wrong; a parser may add its own detail.
        EXPECT_EQ(result.reason.substr(0, std::string(c.reason).size()), c.reason) << result.reason;
    }
}

TEST_F(ScriptRunnerTest, WaitRunsFramesAndMovesTheWallClockWithThem) {
    auto result = Run("wait 2\nclock +100\nframes 60\nprint value Credits\n");
    ASSERT_TRUE(result.ok) << result.reason;
    // Waiting 2 seconds adds 2, the clock command adds 100, and 60 frames add 1 at 60 frames a
    // second, so the clock ends 103 seconds after its start.
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 1'767'225'600 + 2 + 100 + 1);
    EXPECT_NE(out.str().find("Credits = 0E+0"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, RestartRelaunchesFromTheSaveDirectory) {
    auto result = Run("frames 2\nrestart\nframes 2\nprint state\n");
    ASSERT_TRUE(result.ok) << result.reason;
    // The script never asks for a save, so the file must come from the quit that restart performs
    // before launching again.
    EXPECT_TRUE(std::filesystem::exists(dir / "SaveFile.json")) << "quitting saved the game";
    EXPECT_NE(out.str().find("\"tutorial\": 1"), std::string::npos) << out.str();
}

TEST(ScriptLineTest, QuotedTextIsOneWord) {
    EXPECT_EQ(platform::SplitScriptLine("expect A/B text \"Small Dock Unlocked!\""),
              (std::vector<std::string>{"expect", "A/B", "text", "Small Dock Unlocked!"}));
    EXPECT_EQ(platform::SplitScriptLine("  wait\t3 "), (std::vector<std::string>{"wait", "3"}));
    // Empty quotes must yield an empty word; dropping it would leave an expectation of empty text
    // without its last argument.
    EXPECT_EQ(platform::SplitScriptLine("expect X text \"\""), (std::vector<std::string>{"expect", "X", "text", ""}));
}

}  // namespace
