/*
 * Feeds short scripts to ScriptRunner with the real game behind it and checks the result, the
 * printed text or the objects in the scene. Run makes a new runner, while More gives further lines
 * to the one that is there, so a test can look at the game between two scripts. The fixture owns
 * the clock, the output and the save directory, and the runners a test makes one after another
 * share them. The clock is a manual one, so the wall time moves with the script and not with the
 * machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/PinchZoom.h"
#include "platform/headless/ScriptRunner.h"
#include "scene/Game.h"

namespace {

using platform::ScriptRunner;

// The runner against the real game, in a save directory of its own.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This setting belongs to the whole process, so TearDown puts the echo back on for the
        // tests that follow.
        engine::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("brontavo-runner-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The runner and its game have to be gone before the directory is removed, so that nothing
        // is written there afterwards.
        runner.reset();
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    // The runner gets a function that makes games rather than a game, because a script can quit
    // and restart. Each game made is given the same directory, which is how a restart finds the
    // save.
    ScriptRunner::Result Run(const std::string& script) {
        runner = std::make_unique<ScriptRunner>(
            [this] { return std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir}); }, clock, out);
        return More(script);
    }
    // Goes on with the same game.
    ScriptRunner::Result More(const std::string& script) {
        // Every call reads a fresh stream, so the line numbers in a reason start again at 1 even
        // though the game goes on.
        std::istringstream in(script);
        return runner->Run(in);
    }
    engine::GameObject& Find(const char* path) {
        engine::GameObject* o = runner->game().scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::ManualWallClock clock{1'767'225'600};
    // Has to come after the clock: members are built in this order and destroyed in reverse, so
    // the clock exists for as long as it is in use.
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
    const Case cases[] = {
        {"wait 1\nsail away\n", "line 2: unknown command 'sail'"},
        {"# comment\n\nwait soon\n", "line 3: SECONDS must be a number from 0 to 259200, got 'soon'"},
        {"wait -1\n", "line 1: SECONDS must be a number from 0 to 259200, got '-1'"},
        {"wait 1e9\n", "line 1: SECONDS must be a number from 0 to 259200, got '1e9'"},
        {"wait 259200.1\n", "line 1: SECONDS must be a number"},
        {"wait nan\n", "line 1: SECONDS must be a number"},
        {"wait 1s\n", "line 1: SECONDS must be a number"},
        {"wait\n", "line 1: usage: wait SECONDS"},
        {"wait 1 2\n", "line 1: usage: wait SECONDS"},
        {"frames 1e12\n", "line 1: N must be a whole number from 0 to 15552000, got '1e12'"},
        {"frames 15552001\n", "line 1: N must be a whole number from 0 to 15552000, got '15552001'"},
        {"frames 99999999999999999999999\n", "line 1: N must be a whole number"},
        {"frames 2.5\n", "line 1: N must be a whole number"},
        {"clock 60\n", "line 1: usage: clock +SECONDS"},
        {"clock +1e300\n", "line 1: SECONDS must be a number from 0 to 3155760000, got '1e300'"},
        {"hold Menu/Fight 1e9\n", "line 1: SECONDS must be a number from 0 to 259200, got '1e9'"},
        {"drag StartMap 1e6 0\n", "line 1: DX must be a number from -10000 to 10000, got '1e6'"},
        {"drag StartMap 0\n", "line 1: usage: drag PATH DX DY"},
        {"drag TopBar 0 -100\n", "line 1: 'TopBar' has no scroll view under it to drag"},
        {"drag Menu/Fight/Label 0 -100\n", "line 1: 'Menu/Fight/Label' is covered by Menu/Fight"},
        {"wheel TopBar 1\n", "line 1: 'TopBar' has no zoomable view under it"},
        {"key space\n", "line 1: unknown key 'space' (escape, back, f11)"},
        {"expect event fadeEvent == 1e30\n", "line 1: COUNT must be a whole number from 0 to 1000000000000"},
        {"tap Nowhere/Button\n", "line 1: no object at 'Nowhere/Button'"},
        {"tap TopBar\n", "line 1: 'TopBar' is not a button"},
        {"tap FightMap\n", "line 1: 'FightMap' is hidden"},
        {"frames 2\ntap Menu/Shop\n", "line 2: 'Menu/Shop' is disabled"},
        {"expect FightMap visible\n", "line 1: expected FightMap visible, actual FightMap hidden"},
        {"expect FightMap shiny\n", "line 1: unknown state 'shiny'"},
        {"expect value Credits > 5\n", "line 1: expected value Credits > 5, actual 0"},
        {"expect value Credits >> 5\n", "line 1: unknown comparison '>>' (use == != < <= > >=)"},
        {"expect value Credits == lots\n", "line 1: bad amount: Invalid argument: lots"},
        {"expect value Gold == 5\n", "line 1: no value named 'Gold'"},
        {"expect state /nowhere == 1\n", "line 1: no state at '/nowhere'"},
        {"expect state tutorial == 1\n", "line 1: bad state key 'tutorial' (a JSON pointer such as /tutorial)"},
        {"expect state /docks == 1\n", "line 1: state at '/docks' is not a number"},
        {"expect state /tutorial == soon\n", "line 1: NUMBER must be a number"},
        {"expect TopBar/Credits text \"7\"\n", "line 1: expected TopBar/Credits text \"7\", actual \"0\""},
        {"print\n", "line 1: usage: print PATH | print value NAME | print state"},
        {"tap \"Menu\n", "line 1: unterminated quote"},
        {"quit\nwait 1\n", "line 2: the game has quit: only clock, expect, print and restart until it starts again"},
    };
    for (const auto& c : cases) {
        // A new runner for each script, so a game that has quit or a map that was dragged doesn't
        // carry over to the next.
        auto result = Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        // The reason starts with the line and what was wrong; a parser may add its own detail.
        EXPECT_EQ(result.reason.substr(0, std::string(c.reason).size()), c.reason) << result.reason;
    }
}

TEST_F(ScriptRunnerTest, WaitRunsFramesAndMovesTheWallClockWithThem) {
    auto result = Run("wait 2\nclock +100\nframes 60\nprint value Credits\n");
    ASSERT_TRUE(result.ok) << result.reason;
    // The wait adds 2 seconds, the clock command 100, and 60 frames at 60 a second add 1, which
    // makes 103.
    EXPECT_DOUBLE_EQ(clock.NowSeconds(), 1'767'225'600 + 2 + 100 + 1);
    EXPECT_NE(out.str().find("Credits = 0E+0"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, ExpectStateComparesNumbersOfTheSavedState) {
    // A new game: step 1, the first dock bought (true counts as 1) with the starter ship at level 1.
    auto result = Run(
        "frames 2\nexpect state /tutorial == 1\nexpect state /docks/0/purchased == 1\n"
        "expect state /docks/1/purchased == 0\nexpect state /fleet/0/level <= 1\n");
    EXPECT_TRUE(result.ok) << result.reason;
    // The same game goes on, still at step 1. The failed comparison has to name the actual value
    // as well as the one expected.
    result = More("expect state /tutorial > 1\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "line 1: expected state /tutorial > 1, actual 1");
}

TEST_F(ScriptRunnerTest, RestartRelaunchesFromTheSaveDirectory) {
    auto result = Run("frames 2\nrestart\nframes 2\nprint state\n");
    ASSERT_TRUE(result.ok) << result.reason;
    // The save is looked for on disk; the printed state below comes from the game launched after
    // the restart.
    EXPECT_TRUE(std::filesystem::exists(dir / "SaveFile.json")) << "quitting saved the game";
    EXPECT_NE(out.str().find("\"tutorial\": 1"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, DragMovesTheMapAsAFingerWould) {
    ASSERT_TRUE(Run("wait 3\n").ok);  // the map has zoomed to its start
    // A copy, so it keeps the position from before the drag. The check is on the difference, and
    // the place where the map starts doesn't matter.
    engine::Vec2 before = Find("StartMap/Content").rect.anchoredPosition;
    auto result = More("drag StartMap 150 40\nframes 1\n");
    ASSERT_TRUE(result.ok) << result.reason;
    engine::Vec2 moved = Find("StartMap/Content").rect.anchoredPosition - before;
    // The map follows the finger one for one and in the same direction on both axes, with half a
    // unit left for rounding.
    EXPECT_NEAR(moved.x, 150, 0.5f);
    EXPECT_NEAR(moved.y, 40, 0.5f);
    // A finger that moves less than the drag threshold taps instead: the ship under it sails.
    ASSERT_TRUE(More("drag StartMap/Content/World/Port_1/ShipPoint/ShipMap 3 0\n").ok);
    // The arrow goes away once the ship is tapped, so its absence shows that a drag of 3 units
    // ended as a click.
    EXPECT_FALSE(Find("StartMap/Content/World/Port_1/ShipPoint/ShipMap/TutorialArrow").activeSelf());
}

TEST_F(ScriptRunnerTest, WheelZoomsAndF11TogglesFullScreen) {
    ASSERT_TRUE(Run("wait 3\n").ok);  // the map has zoomed to its start
    // Stays valid because More keeps the same game. After a restart or another Run it would have
    // to be looked up again.
    auto* zoom = Find("StartMap").GetComponent<engine::PinchZoom>();
    float before = zoom->targetZoom();
    auto result = More("wheel StartMap 2\nkey f11\n");
    ASSERT_TRUE(result.ok) << result.reason;
    // Compares the zoom aimed at, so no frames are needed for the map to get there.
    EXPECT_GT(zoom->targetZoom(), before);
    EXPECT_TRUE(runner->fullScreen());
    // The state is kept in the runner between scripts, so a second press has to undo the first.
    ASSERT_TRUE(More("key f11\n").ok);
    EXPECT_FALSE(runner->fullScreen());
}

TEST_F(ScriptRunnerTest, HoldPressesUntilReleasedAndThenClicks) {
    ASSERT_TRUE(Run("wait 3\n").ok);  // the map has zoomed to its start
    // Press, half a second of holding and the release are all one command, so the click has
    // already happened when it returns.
    auto result = More("hold StartMap/Content/World/Port_1/ShipPoint/ShipMap 0.5\n");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_FALSE(Find("StartMap/Content/World/Port_1/ShipPoint/ShipMap/TutorialArrow").activeSelf())
        << "the release clicked: the ship sails";
}

TEST(ScriptLineTest, QuotedTextIsOneWord) {
    // The quotes are dropped and the spaces between them kept, so a label of several words can be
    // compared as one argument.
    EXPECT_EQ(platform::SplitScriptLine("expect A/B text \"Small Dock Unlocked!\""),
              (std::vector<std::string>{"expect", "A/B", "text", "Small Dock Unlocked!"}));
    // Tabs separate words as spaces do, and blanks at either end make no empty words.
    EXPECT_EQ(platform::SplitScriptLine("  wait\t3 "), (std::vector<std::string>{"wait", "3"}));
    // Empty quotes still make a word. Without it a script could not expect an empty text.
    EXPECT_EQ(platform::SplitScriptLine("expect X text \"\""), (std::vector<std::string>{"expect", "X", "text", ""}));
}

}  // namespace
