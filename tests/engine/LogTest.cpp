#include "engine/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using brontavo::test::Slurp;

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir = fs::temp_directory_path() / ("brontavo-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        Log::CloseFile();
        fs::remove_all(dir);
        Log::SetEcho(true);
    }
    fs::path dir;
};

// Each line reaches the file at once, with its time and level; a later start appends.
TEST_F(LogFile, WritesEveryLineAsItIsLogged) {
    ASSERT_TRUE(Log::OpenFile(dir / "sub" / "game.log"));
    EXPECT_EQ(Log::FilePath(), dir / "sub" / "game.log");
    Log::Info("harbour opened");
    Log::Warning("dock 3 holds another ship");
    const std::string text = Slurp(dir / "sub" / "game.log");
    EXPECT_NE(text.find("Z log opened\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z harbour opened\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z warning: dock 3 holds another ship\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(0, 2), "20") << "lines start with their UTC date: " << text;
    Log::CloseFile();
    Log::Info("not in the file");
    ASSERT_TRUE(Log::OpenFile(dir / "sub" / "game.log"));
    Log::Error("after the second start");
    const std::string again = Slurp(dir / "sub" / "game.log");
    EXPECT_EQ(again.rfind(text, 0), 0u) << "the earlier lines are kept";
    EXPECT_EQ(again.find("not in the file"), std::string::npos);
    EXPECT_NE(again.find("Z error: after the second start\n"), std::string::npos);
}

// Past its cap the file becomes FILE.1 (the older .1 goes) and a new FILE starts: on disk there
// are never more than two caps of log, and the newest lines are always in FILE.
TEST_F(LogFile, RotatesIntoOneOlderFileAtItsCap) {
    constexpr std::uintmax_t kCap = 1000;
    ASSERT_TRUE(Log::OpenFile(dir / "game.log", kCap));
    for (int i = 0; i < 100; ++i) {
        Log::Info("line " + std::to_string(i) + " of the rotation test");
        ASSERT_LE(fs::file_size(dir / "game.log"), kCap) << "after line " << i;
        if (fs::exists(dir / "game.log.1")) {
            ASSERT_LE(fs::file_size(dir / "game.log.1"), kCap) << "after line " << i;
        }
        ASSERT_NE(Slurp(dir / "game.log").find("line " + std::to_string(i) + " of"), std::string::npos) << i;
    }
    ASSERT_TRUE(fs::exists(dir / "game.log.1"));
    const std::string newest = Slurp(dir / "game.log"), older = Slurp(dir / "game.log.1");
    EXPECT_EQ(older.find("line 0 of"), std::string::npos) << "the first .1 was replaced";
    // The two files hold an unbroken run of lines up to the last: .1 ends where FILE begins.
    const auto firstNew = std::stoi(newest.substr(newest.find("line ") + 5));
    EXPECT_NE(older.find("line " + std::to_string(firstNew - 1) + " of"), std::string::npos) << older;
    EXPECT_FALSE(fs::exists(dir / "game.log.2"));
}

TEST_F(LogFile, AFileThatCannotBeOpenedIsLoggedAndTheGameGoesOn) {
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "a file where a folder should be";
    Log::Clear();
    EXPECT_FALSE(Log::OpenFile(dir / "plain" / "game.log"));
    EXPECT_TRUE(Log::Contains("cannot write the log file " + (dir / "plain" / "game.log").string()));
    EXPECT_EQ(Log::FilePath(), fs::path());
    Log::Info("still logged in memory");
    EXPECT_TRUE(Log::Contains("still logged in memory"));
}

// What a signal handler copies: the latest text, from the start of a whole line.
TEST_F(LogFile, RecentTextStartsAtAWholeLineAndEndsWithTheLast) {
    for (int i = 0; i < 500; ++i) Log::Info("recent line " + std::to_string(i));
    char copy[300];
    const std::size_t n = Log::CopyRecent(copy, sizeof copy);
    const std::string text(copy, n);
    ASSERT_GT(n, 100u);
    EXPECT_LE(n, sizeof copy);
    EXPECT_EQ(text.substr(0, 2), "20") << text;  // a line's time, not the middle of a line
    EXPECT_EQ(text.substr(text.size() - std::string("recent line 499\n").size()), "recent line 499\n");
}

// Reads what the log wrote to standard error while `write` ran.
template <class F>
std::string Echoed(F write) {
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* capture = std::tmpfile();
    dup2(fileno(capture), 2);
    write();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::rewind(capture);
    std::string out;
    for (int c; (c = std::fgetc(capture)) != EOF;) out += static_cast<char>(c);
    std::fclose(capture);
    return out;
}

// Debug figures are kept for tests and whoever asks, and stay off the terminal by default.
TEST(Log, DebugLinesAreKeptAndEchoedOnlyWhenVerbose) {
    engine::Log::Clear();
    engine::Log::SetEcho(true);
    const std::string quiet = Echoed([] {
        engine::Log::Debug("deltaTime: 600");
        engine::Log::Warning("a warning");
    });
    EXPECT_EQ(quiet, "warning: a warning\n");
    EXPECT_TRUE(engine::Log::Contains("deltaTime: 600"));
    engine::Log::SetVerbose(true);
    const std::string verbose = Echoed([] { engine::Log::Debug("moneySaved: 0"); });
    engine::Log::SetVerbose(false);
    EXPECT_EQ(verbose, "debug: moneySaved: 0\n");
    engine::Log::Clear();
}

}  // namespace
