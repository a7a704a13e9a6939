/*
 * Writes events through the log and reads them back from its file, checking the stored fields,
 * recovery after a half-written line, and a folder that cannot be created. A manual clock fixes
 * the time stamps, and each test starts with its folder absent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/WallClock.h"
#include "platform/tracking/EventLog.h"

namespace {

using platform::EventLog;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brontavo-events-" + std::to_string(::getpid()));
        // Only removes the folder and does not make it again, so the first event has to create it.
        // The process id in the name keeps test processes running at once apart.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The fraction shows that stored times are cut to whole seconds: 1767225600.7 becomes
    // 1767225600, where rounding would give 1767225601.
    engine::ManualWallClock clock{1'767'225'600.7};
    engine::ScopedWallClock useClock{clock};
    std::filesystem::path dir;
};

TEST_F(EventLogTest, EachEventIsOneLineWithNameParametersScoreAndTime) {
    EventLog log(dir);  // the folder is made on the first event
    log.ProgressionEvent(EventLog::ProgressionStatus::Complete, "port", 2);
    log.InAppEvent("af_tutorial_completion", {{"af_success", "1"}});
    auto events = EventLog::Read(log.file());
    ASSERT_EQ(events.size(), 2u);
    // Compares the whole object, so an extra or missing key fails too; an event without parameters
    // still stores an empty object.
    EXPECT_EQ(events[0], (nlohmann::json{{"service", "analytics"},
                                         {"name", "port"},
                                         {"status", "complete"},
                                         {"parameters", nlohmann::json::object()},
                                         {"score", 2},
                                         {"time", 1'767'225'600}}));
    EXPECT_EQ(events[1]["name"], "af_tutorial_completion");
    EXPECT_EQ(events[1]["parameters"], (nlohmann::json{{"af_success", "1"}}));
    EXPECT_TRUE(events[1]["score"].is_null());
}

TEST_F(EventLogTest, ALineTornByACrashSpoilsOnlyItself) {
    EventLog log(dir);
    log.ProgressionEvent(EventLog::ProgressionStatus::Complete, "port", 2);
    {
        // Appends a fragment with no line end. The next event must therefore start on a line of
        // its own, or it would be joined to the fragment and lost with it.
        std::ofstream torn(log.file(), std::ios::app);
        torn << R"({"service":"analytics","name":"po)";  // the process died mid-write
    }
    log.ProgressionEvent(EventLog::ProgressionStatus::Complete, "port", 3);
    int skipped = 0;
    auto events = EventLog::Read(log.file(), &skipped);
    EXPECT_EQ(skipped, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["score"], 3);
}

TEST_F(EventLogTest, AFolderThatCannotBeWrittenLosesTheEventNotTheGame) {
    std::filesystem::create_directories(dir);
    // A regular file takes the folder's path, so no directory can be made there. The parent is
    // created first because SetUp leaves it absent.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    EventLog log(dir / "blocker");
    EXPECT_NO_THROW(log.ProgressionEvent(EventLog::ProgressionStatus::Complete, "port", 2));
    EXPECT_TRUE(EventLog::Read(log.file()).empty());
}

}  // namespace
