#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/DoubleValue.h"
#include "core/LargeNumber.h"
#include "platform/balance/BalanceReport.h"
#include "platform/balance/BalanceRun.h"
#include "platform/balance/Simulation.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A row of run.csv after its strategy and minute: the game's state.
std::string StateOf(const std::string& row) {
    const auto second = row.find(',', row.find(',') + 1);
    return row.substr(second + 1);
}

// The minute of a milestone in milestones.csv; negative when it was not reached.
double MinuteOf(const std::vector<std::string>& milestones, const std::string& what) {
    for (const auto& m : milestones) {
        const auto first = m.find(',');
        const auto second = m.find(',', first + 1);
        if (m.substr(first + 1, second - first - 1) == what) return std::stod(m.substr(second + 1));
    }
    return -1;
}

class BalanceRunTest : public ::testing::Test {
protected:
    BalanceRunTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("brontavo-balance-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir);
    }
    ~BalanceRunTest() override { fs::remove_all(dir); }

    int Run(double hours, const std::string& strategy, std::vector<double> sessions = {},
            std::optional<double> minutes = {}) {
        platform::AppOptions o;
        o.sessionTimes = std::move(sessions);
        o.sessionMinutes = minutes;
        o.assetDir = BRONTAVO_ASSET_DIR;
        o.saveDir = dir / "player";  // the player's own folder, which a run leaves alone
        o.simulateHours = hours;
        o.strategy = strategy;
        o.reportDir = dir;
        return platform::RunSimulation(o);
    }

    fs::path dir;
};

TEST_F(BalanceRunTest, GreedyPlaysTheRealGameIntoItsReport) {
    ASSERT_EQ(Run(0.05, "greedy"), 0);
    const auto run = Lines(dir / "run.csv");
    ASSERT_EQ(run.size(), 4u);  // the header and minutes 1 to 3
    EXPECT_EQ(run[0].rfind("strategy,minute,credits,income_per_s,docks,", 0), 0u);
    EXPECT_EQ(run[1].rfind("greedy,1,", 0), 0u);
    EXPECT_EQ(run[3].rfind("greedy,3,", 0), 0u);
    // The starter ship's first 150 credits buy the second dock within two minutes of taps.
    const double secondDock = MinuteOf(Lines(dir / "milestones.csv"), "dock 2");
    EXPECT_GT(secondDock, 0);
    EXPECT_LT(secondDock, 2);
    EXPECT_TRUE(fs::exists(dir / "save" / "SaveFile.json"));
}

TEST_F(BalanceRunTest, GreedyPlaysTheFirstFightOnceTheFortIsBought) {
    // The Fort comes with the fourth dock, some ten minutes in with the money videos.
    ASSERT_EQ(Run(0.5, "greedy"), 0);
    const auto milestones = Lines(dir / "milestones.csv");
    const double fort = MinuteOf(milestones, "building Fight");
    const double won = MinuteOf(milestones, "fight 2");
    ASSERT_GT(fort, 0);
    EXPECT_GT(won, fort);
    EXPECT_LT(won, fort + 2) << "the first fight is won within two minutes of the Fort";
    // The docks and the fight were tracked into the run's save, not the player's folder.
    EXPECT_TRUE(fs::exists(dir / "save" / "events.jsonl"));
    EXPECT_FALSE(fs::exists(dir / "player"));
}

TEST_F(BalanceRunTest, IdleClosesTheGameBetweenVisits) {
    // Visits at 0 h and 12 h, five minutes each; the minutes between are the game as it was left.
    ASSERT_EQ(Run(12.5, "idle"), 0);
    const auto run = Lines(dir / "run.csv");
    ASSERT_EQ(run.size(), 751u);
    for (int minute = 7; minute <= 720; ++minute) ASSERT_EQ(StateOf(run[minute]), StateOf(run[6])) << minute;
    EXPECT_EQ(run[721].rfind("idle,721,", 0), 0u);
    EXPECT_NE(StateOf(run[750]), StateOf(run[6])) << "the second visit played on";
}

// ledger_total.csv: each entry's sum over the run.
std::map<std::string, double> Totals(const fs::path& dir) {
    std::map<std::string, double> totals;
    const auto lines = Lines(dir / "ledger_total.csv");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::stringstream row(lines[i]);
        std::string strategy, entry, kind, total;
        std::getline(row, strategy, ',');
        std::getline(row, entry, ',');
        std::getline(row, kind, ',');
        std::getline(row, total, ',');
        totals[entry] = std::stod(total);
    }
    return totals;
}

TEST_F(BalanceRunTest, TheLedgerBooksEveryCreditAndSpendOfTheWallet) {
    // Half an hour of greedy play: docks, buildings, upgrades, money drops and money videos.
    ASSERT_EQ(Run(0.5, "greedy"), 0);
    const auto ledger = Lines(dir / "ledger.csv");
    ASSERT_EQ(ledger.size(), 31u);
    EXPECT_EQ(ledger[0],
              "strategy,minute,sailing,money_video,money_drop,offline,offline_doubled,video_seconds,pack,"
              "dock,building,"
              "upgrade,unbooked,open");
    EXPECT_EQ(ledger[30].rfind("greedy,30,", 0), 0u);
    const auto totals = Totals(dir);
    for (const char* entry : {"sailing", "money_video", "money_drop", "dock", "building", "upgrade"})
        EXPECT_GT(totals.at(entry), 0) << entry;
    EXPECT_EQ(totals.at("offline"), 0) << "greedy never leaves";
    // The wallet moved by exactly what was booked, to the rounding of sums of doubles.
    EXPECT_LT(std::abs(totals.at("unbooked")), 1e-9 * totals.at("sailing"));
}

TEST_F(BalanceRunTest, CasualPlaysItsSessionsAndIsPaidForTheTimeAway) {
    // The first session of 30 minutes from 8:00, away until 13:00, a session of 15 minutes.
    ASSERT_EQ(Run(5.5, "casual"), 0);
    const auto run = Lines(dir / "run.csv");
    ASSERT_EQ(run.size(), 331u);
    for (int minute = 32; minute <= 300; ++minute)
        ASSERT_EQ(StateOf(run[minute]), StateOf(run[31])) << minute;
    EXPECT_NE(StateOf(run[316]), StateOf(run[31])) << "the second session played on";
    for (int minute = 317; minute <= 330; ++minute)
        ASSERT_EQ(StateOf(run[minute]), StateOf(run[316])) << minute;
    const auto totals = Totals(dir);
    EXPECT_GT(totals.at("offline"), 0) << "the welcome back paid the time away";
    // The player waited for the ad that loads at launch and doubled the payment.
    EXPECT_EQ(totals.at("offline_doubled"), totals.at("offline"));
}

TEST_F(BalanceRunTest, ASessionScheduleOfItsOwn) {
    // 8:00 and 9:00, five minutes each, without videos: an idle player's hour.
    ASSERT_EQ(Run(1.5, "idle", {8 * 3600, 9 * 3600}, 5), 0);
    const auto run = Lines(dir / "run.csv");
    ASSERT_EQ(run.size(), 91u);
    for (int minute = 7; minute <= 60; ++minute) ASSERT_EQ(StateOf(run[minute]), StateOf(run[6])) << minute;
    EXPECT_NE(StateOf(run[65]), StateOf(run[6]));
    for (int minute = 67; minute <= 90; ++minute) ASSERT_EQ(StateOf(run[minute]), StateOf(run[66])) << minute;
    EXPECT_EQ(Totals(dir).at("money_video"), 0);
}

TEST_F(BalanceRunTest, AScheduleIsRefusedForAPlayerWithoutPause) {
    EXPECT_EQ(Run(1, "greedy", {8 * 3600}), 1);
    EXPECT_EQ(Run(1, "no-video", {}, 10), 1);
    EXPECT_FALSE(fs::exists(dir / "run.csv"));
}

TEST_F(BalanceRunTest, ASignalStopsTheRunBetweenFramesAndClearsItsFolder) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(dir);  // the last run's report, so the wait below is for this run's
        const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path folder = shm / ("brontavo-simulate-" + std::to_string(::getpid()));
        // The second dock is reached (and saved) some way into the run, its handlers long in place.
        std::thread killer([&] {
            const auto reached = [&] {
                for (const auto& line : Lines(dir / "milestones.csv"))
                    if (line.find(",dock 2,") != std::string::npos) return true;
                return false;
            };
            for (int wait = 0; wait < 6000 && !reached(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ::kill(::getpid(), signal);
        });
        const int status = Run(500, "greedy");  // weeks, were it not stopped
        killer.join();
        EXPECT_EQ(status, 128 + signal);
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_GT(MinuteOf(Lines(dir / "milestones.csv"), "dock 2"), 0) << "the report as far as it got";
        EXPECT_TRUE(fs::exists(dir / "save" / "SaveFile.json"));
    }
}

TEST_F(BalanceRunTest, AReportFolderHoldingAnythingButAnEarlierReportIsRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        fs::path file;
    };
    for (const Case& c : {Case{"a file of its own", "notes.txt"}, Case{"a file in save/", "save/photo.png"},
                          Case{"a run.csv that is no report", "run.csv"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories((dir / c.file).parent_path());
        std::ofstream(dir / c.file) << "mine\n";
        EXPECT_EQ(Run(0.02, "greedy"), 1);
        EXPECT_EQ(Lines(dir / c.file), std::vector<std::string>{"mine"});
    }
    // An earlier report is the run's own: it is written over.
    fs::remove_all(dir);
    ASSERT_EQ(Run(0.02, "greedy"), 0);
    EXPECT_EQ(Run(0.02, "greedy"), 0);
}

TEST_F(BalanceRunTest, TheFolderOfAKilledRunIsRemovedByTheNextRun) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path stale = shm / ("brontavo-simulate-" + std::to_string(child));
    fs::create_directories(stale);
    std::ofstream(stale / "SaveFile.json") << "{}";
    ASSERT_EQ(Run(0.02, "greedy"), 0);
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(BalanceRunTest, AnUnknownStrategyIsRefused) {
    EXPECT_EQ(Run(1, "lazy"), 1);
    EXPECT_FALSE(fs::exists(dir / "run.csv"));
}

TEST_F(BalanceRunTest, AnAmountThatIsNoLongerANumberStopsTheReport) {
    platform::AppOptions o;
    o.assetDir = BRONTAVO_ASSET_DIR;
    fs::create_directories(dir / "save");
    platform::Simulation simulation(o, dir / "save", 1798761600);
    simulation.Frame();
    platform::BalanceReport report(dir, "greedy");
    report.Sample(simulation.game(), 60, {});
    simulation.game().assets().Find<Scripts::Objects::DoubleValue>("Credits")->Load(LargeNumber::NaN());
    try {
        report.Sample(simulation.game(), 120, {});
        ADD_FAILURE() << "a NaN wallet was reported";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the value Credits became NaN");
    }
}

}  // namespace
