/*
 * Checks how the command line turns into options and where the game finds its assets, all inside
 * the test process and without starting the game. The parser tests pass a list of arguments,
 * without the program's name, and read fields of the struct that comes back. A refused list must
 * throw std::invalid_argument, whose text has to say what was wrong. The asset lookup is tested on
 * its own against real folders, because its answer depends on what exists on disk.
 */
#include "platform/AppOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ParseAppOptions;

// An install tree (prefix/bin beside prefix/share/brontavo) made in a scratch folder, and a
// build tree's source assets beside it.
TEST(AppOptionsTest, AssetsInstalledBesideTheGameComeBeforeTheSourceTree) {
    // The process id keeps test processes running at the same time out of each other's folder. An
    // id can come round again, so whatever an earlier run left under this name is cleared first.
    const fs::path root = fs::temp_directory_path() / ("brontavo-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "brontavo");
    fs::create_directories(root / "build");
    // This folder is never created. The lookup must return it as the fallback without asking
    // whether it exists.
    const fs::path built = root / "source" / "assets";
    const struct {
        // Printed when a row fails, since the paths alone do not say which layout was meant.
        const char* name;
        fs::path executableDir;
        fs::path expected;
    } cases[] = {
        {"installed", root / "prefix" / "bin", root / "prefix" / "share" / "brontavo"},
        {"installed, the folder given with its slash", root / "prefix" / "bin/", root / "prefix" / "share" / "brontavo"},
        {"a build tree: nothing installed beside it", root / "build", built},
        {"the executable's folder unknown", fs::path(), built},
    };
    // The second argument is relative to the executable's folder: from prefix/bin,
    // "../share/brontavo" leads to prefix/share/brontavo. From build it leads to
    // root/share/brontavo, which does not exist, so the source assets are expected. An empty
    // executable folder must also give the source assets, not a path relative to the current
    // folder.
    for (const auto& c : cases)
        EXPECT_EQ(platform::FindAssetDir(c.executableDir, "../share/brontavo", built), c.expected) << c.name;
    fs::remove_all(root);
}

TEST(AppOptionsTest, AssetsGivenOnTheCommandLineWin) {
    // The folder named here does not have to exist: parsing keeps the text as given and leaves the
    // disk alone.
    EXPECT_EQ(ParseAppOptions({"--assets", "/somewhere/else"}).assetDir, "/somewhere/else");
}

TEST(AppOptionsTest, ReadsTheWindowAndScriptOptions) {
    const auto window = ParseAppOptions({"--frames", "3", "--save-dir", "/tmp/x", "--ad-fail"});
    EXPECT_EQ(window.windowFrames, 3u);
    EXPECT_EQ(window.saveDir, "/tmp/x");
    EXPECT_TRUE(window.adFail);
    // Window options on their own must not switch the game to headless.
    EXPECT_FALSE(window.headless);
    const auto script = ParseAppOptions({"--headless", "--script", "a.script", "--now", "1767225600"});
    EXPECT_TRUE(script.headless);
    // With no --frames the count stays 0, the same value that an explicit "--frames 0" gives.
    EXPECT_EQ(script.windowFrames, 0u);
    EXPECT_EQ(script.now, 1767225600.0);
    // The size is optional, so "not given" can be told apart from every real size.
    EXPECT_FALSE(script.size);
    EXPECT_EQ(ParseAppOptions({"--size", "540x960"}).size, (platform::PixelSize{540, 960}));
}

TEST(AppOptionsTest, ReadsTheBalanceRun) {
    const auto o = ParseAppOptions({"--simulate", "0.5", "--strategy", "no-video", "--report", "out", "--seed", "7"});
    // 0.5 and the 12.5 further down are exact in binary, so comparing doubles with EXPECT_EQ is
    // sound here.
    EXPECT_EQ(o.simulateHours, 0.5);
    EXPECT_EQ(o.strategy, "no-video");
    EXPECT_EQ(o.reportDir, "out");
    EXPECT_EQ(o.seed, 7u);
    // Without --simulate the hours are empty rather than 0, because 0 is itself within the
    // accepted range.
    EXPECT_FALSE(ParseAppOptions({}).simulateHours);
    EXPECT_TRUE(o.sessionTimes.empty());
    const auto sessions = ParseAppOptions({"--simulate", "24", "--strategy", "casual", "--report", "out",
                                           "--sessions", "0:00,8:05,23:59", "--session-minutes", "12.5"});
    // Times of day become seconds after midnight: 8:05 is 8 * 3600 + 5 * 60 = 29100 and 23:59 is
    // 86340. The row takes in both ends of the day, 0:00 and 23:59.
    EXPECT_EQ(sessions.sessionTimes, (std::vector<double>{0, 8 * 3600 + 5 * 60, 23 * 3600 + 59 * 60}));
    EXPECT_EQ(sessions.sessionMinutes, 12.5);
}

TEST(AppOptionsTest, TheAdNetworkIsAsAuthoredUnlessTold) {
    const auto authored = ParseAppOptions({});
    // An empty value means the command line does not override the length of a video. The cap has a
    // plain flag instead, since "none" is the one word --ad-cap accepts.
    EXPECT_FALSE(authored.adVideoSeconds);
    EXPECT_FALSE(authored.adCapNone);
    const auto told = ParseAppOptions({"--ad-length", "5", "--ad-cap", "none"});
    EXPECT_EQ(told.adVideoSeconds, 5.0);
    EXPECT_TRUE(told.adCapNone);
}

TEST(AppOptionsTest, NumbersAreReadWholeAndInRange) {
    // This is 2^64 - 1, the largest 64-bit seed. Read by way of a double it would round to 2^64
    // and be lost.
    EXPECT_EQ(ParseAppOptions({"--seed", "18446744073709551615"}).seed, 18446744073709551615ULL);
    // 2^31 is one more than a signed 32-bit integer holds, so the clock must not pass through one.
    EXPECT_EQ(ParseAppOptions({"--now", "2147483648"}).now, 2147483648.0);
    // The upper bound itself is accepted: the range includes both its ends.
    EXPECT_EQ(ParseAppOptions({"--now", "253402300799"}).now, platform::kMaxNow);
    EXPECT_EQ(ParseAppOptions({"--ad-delay", "0.5"}).adLoadDelay, 0.5);
    EXPECT_EQ(ParseAppOptions({"--frames", "0"}).windowFrames, 0u);
}

TEST(AppOptionsTest, BadCommandLinesNameTheProblem) {
    // Each message is a fragment that must occur in the error text. Several rows sit one step
    // outside a range, such as 1892160001 frames or the seed 2^64. Others are forms the C
    // conversion functions would let through: strtoull takes "+5", " 5" and "-1", which wraps
    // round, and strtod takes "nan", "inf" and "0x10". Among the session times, "8:5" lacks a
    // minute digit, "24:00" lies past 23:59, and "8:00," ends in an empty entry.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames expects a whole number from 0 to 1892160000, got '-1'"},
        {{"--frames", "many"}, "--frames expects a whole number from 0 to 1892160000, got 'many'"},
        {{"--frames", "1e30"}, "--frames expects a whole number from 0 to 1892160000, got '1e30'"},
        {{"--frames", "2.5"}, "got '2.5'"},
        {{"--frames", "1892160001"}, "got '1892160001'"},
        {{"--seed", "1e30"}, "--seed expects a whole number from 0 to 18446744073709551615, got '1e30'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--seed", "-1"}, "got '-1'"},
        {{"--seed", "+5"}, "got '+5'"},
        {{"--seed", " 5"}, "got ' 5'"},
        {{"--seed", ""}, "got ''"},
        {{"--now", "1e30"}, "--now expects Unix seconds from 0 to 253402300799, got '1e30'"},
        {{"--now", "nan"}, "got 'nan'"},
        {{"--now", "inf"}, "got 'inf'"},
        {{"--now", "0x10"}, "got '0x10'"},
        {{"--now", "1e999"}, "got '1e999'"},
        {{"--ad-delay", "-0.5"}, "--ad-delay expects seconds from 0 to 3600, got '-0.5'"},
        {{"--ad-length", "1e9"}, "--ad-length expects seconds from 0 to 3600, got '1e9'"},
        {{"--headless", "--script", "a.script", "--frames", "2"}, "--frames is for the window"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "a.script"}, "--script needs --headless"},
        {{"--export-save"}, "--export-save needs a value"},
        {{"--export-save", "a", "--import-save", "b"}, "--export-save and --import-save: one at a time"},
        {{"--import-save", "b", "--headless", "--script", "a.script"},
         "run on their own, without --headless"},
        {{"--size", "540"}, "--size expects WIDTHxHEIGHT in pixels (16 to 8192 each), got '540'"},
        {{"--size", "540x-960"}, "got '540x-960'"},
        {{"--size", "0x960"}, "got '0x960'"},
        {{"--size", "9000x960"}, "got '9000x960'"},
        {{"--size", "x960"}, "got 'x960'"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--simulate", "24", "--strategy", "greedy"},
         "--simulate HOURS, --strategy NAME and --report DIR go together"},
        {{"--report", "out"}, "go together"},
        {{"--simulate", "-1", "--strategy", "greedy", "--report", "out"},
         "--simulate expects hours from 0 to 8760, got '-1'"},
        {{"--simulate", "1e6", "--strategy", "idle", "--report", "out"}, "got '1e6'"},
        {{"--simulate", "1", "--strategy", "idle", "--report", "out", "--headless", "--script", "a"},
         "--simulate runs by itself"},
        {{"--ad-cap", "10"}, "--ad-cap expects none (the cap itself is set in assets/Ads.json), got '10'"},
        {{"--sessions", "8:00"}, "--sessions and --session-minutes are for --simulate"},
        {{"--simulate", "1", "--strategy", "casual", "--report", "out", "--sessions", "13:00,8:00"},
         "--sessions expects times of day H:MM in rising order"},
        {{"--simulate", "1", "--strategy", "casual", "--report", "out", "--sessions", "24:00"},
         "got '24:00'"},
        {{"--simulate", "1", "--strategy", "casual", "--report", "out", "--sessions", "8:5"}, "got '8:5'"},
        {{"--simulate", "1", "--strategy", "casual", "--report", "out", "--sessions", "8:00,"},
         "got '8:00,'"},
        {{"--simulate", "1", "--strategy", "casual", "--report", "out", "--session-minutes", "0"},
         "--session-minutes expects minutes above 0"},
    };
    // One bad row does not stop the others: the checks inside are non-fatal, so a single run
    // reports every row that fails.
    for (const auto& c : cases) {
        try {
            (void)ParseAppOptions(c.args);
            // Reached only when nothing was thrown. Without it a command line wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const std::invalid_argument& e) {
            // Any other exception type is not caught here and fails the test, so the parser has to
            // report through std::invalid_argument.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
