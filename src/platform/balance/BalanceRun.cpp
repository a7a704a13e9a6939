#include "platform/balance/BalanceRun.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <iostream>
#include <stdexcept>

#include "engine/Random.h"
#include "platform/balance/BalanceReport.h"
#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"
#include "platform/balance/Strategy.h"

namespace platform {
namespace {

// 2027-01-01 00:00 UTC: a fixed start, so two runs with one seed are the same run.
constexpr double kDefaultStart = 1798761600;

// The signal that asked the run to stop (0: none). A handler may only set such a flag; the run
// looks at it between frames, so the game is never left half way through one.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void AskToStop(int signal) { stopSignal = signal; }

// While a run goes, Ctrl-C and a plain kill stop it between frames, so it can clear its folder in
// memory and close its report; the handlers before are put back after.
class StopOnSignals {
public:
    StopOnSignals() {
        stopSignal = 0;
        struct sigaction ask {};
        ask.sa_handler = AskToStop;
        sigemptyset(&ask.sa_mask);
        sigaction(SIGINT, &ask, &oldInt_);
        sigaction(SIGTERM, &ask, &oldTerm_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        stopSignal = 0;
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

RunHealth Health(Simulation& simulation) {
    RunHealth h;
    h.residentKb = ResidentKb();
    h.sceneObjects = CountObjects(simulation.game());
    std::error_code error;
    const auto bytes = std::filesystem::file_size(simulation.saveDir() / "SaveFile.json", error);
    h.saveBytes = error ? 0 : bytes;
    return h;
}

// The game saves every 30 s and after every purchase, each save flushed to disk; on a disk that
// is most of a run's time. The run measures pacing, not the disk (the save's own tests hold its
// durability), so the game saves into memory where the system has a memory file system, and the
// last save is copied into the report.
class RunSaveDir {
public:
    static constexpr const char* kPrefix = "brontavo-simulate-";

    RunSaveDir() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        RemoveStale(base);
        path_ = base / (kPrefix + std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~RunSaveDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    RunSaveDir(const RunSaveDir&) = delete;
    RunSaveDir& operator=(const RunSaveDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // DIR/save gets the run's last save (only this tool writes there).
    void CopyInto(const std::filesystem::path& report) const {
        const auto save = report / "save";
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        std::filesystem::copy(path_, save, std::filesystem::copy_options::recursive);
    }

private:
    // The folders of runs that were killed (their process is gone): memory nobody frees else.
    static void RemoveStale(const std::filesystem::path& base) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            const std::string number = name.substr(std::string_view(kPrefix).size());
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
            const long pid = std::strtol(number.c_str(), nullptr, 10);
            if (pid <= 0 || pid == getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            std::filesystem::remove_all(entry.path(), error);
        }
    }

    std::filesystem::path path_;
};

// What an earlier report of this tool holds: its tables (each headed "strategy,...") and the
// run's last save. A report
// folder holding anything else is someone's folder, and the run would write over (or, for
// DIR/save, remove) their files.
bool IsReportFile(const std::filesystem::path& dir, const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const std::string name = entry.path().filename().string();
    if (name == "run.csv" || name == "milestones.csv" || name == "ledger.csv" || name == "ledger_total.csv") {
        std::ifstream in(entry.path());
        std::string header;
        std::getline(in, header);
        return entry.is_regular_file(error) && header.rfind("strategy,", 0) == 0;
    }
    if (name != "save" || !entry.is_directory(error) || entry.is_symlink(error)) return false;
    for (const auto& saved : std::filesystem::directory_iterator(dir / "save", error)) {
        const std::string file = saved.path().filename().string();
        const bool ours = file.rfind("SaveFile.json", 0) == 0 || file == "events.jsonl" ||
                          file.rfind("StorePending.json", 0) == 0 || file.rfind("brontavo", 0) == 0;
        if (!ours || !saved.is_regular_file(error)) return false;
    }
    return true;
}

void CheckReportFolder(const std::filesystem::path& dir) {
    std::error_code error;
    if (!std::filesystem::exists(dir, error)) return;
    if (!std::filesystem::is_directory(dir, error))
        throw std::runtime_error("--report " + dir.string() + " is not a folder");
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (!IsReportFile(dir, entry))
            throw std::runtime_error("--report " + dir.string() + " holds " + entry.path().filename().string() +
                                     ", which is no part of an earlier report: give a new or empty folder");
}

// Returns the signal that stopped the run early, or 0.
int Play(Simulation& simulation, Strategy& strategy, BalanceReport& report, double seconds) {
    PlayerHands hands(simulation);
    double nextMinute = 0;
    while (simulation.seconds() < seconds) {
        if (stopSignal) return stopSignal;
        simulation.Frame();
        const std::int64_t frame = simulation.frames();
        if (frame % Simulation::kFramesPerSecond == 0) report.CheckMilestones(simulation.game(), simulation.seconds());
        if (simulation.seconds() >= nextMinute + 60) {
            nextMinute += 60;
            report.Sample(simulation.game(), nextMinute, Health(simulation));
        }
        if (frame % Strategy::kActEvery != 0) continue;
        const int launches = simulation.launches();
        strategy.Act(hands, simulation);
        // Time away skips frames; its minutes are rows too, showing the game as it was left.
        if (simulation.launches() == launches) continue;
        for (; nextMinute + 60 <= std::min(simulation.seconds(), seconds); nextMinute += 60) report.Repeat(nextMinute + 60);
    }
    return 0;
}

}  // namespace

int RunSimulation(const AppOptions& options) {
    std::unique_ptr<Strategy> strategy;
    try {
        strategy = Strategy::Make(options.strategy, options.sessionTimes, options.sessionMinutes);
    } catch (const std::invalid_argument& e) {
        std::cerr << "brontavo: " << e.what() << "\n";
        return 1;
    }
    if (!strategy) {
        std::cerr << "brontavo: --strategy expects one of " << Strategy::Names() << ", got '" << options.strategy
                  << "'\n";
        return 1;
    }
    try {
        StopOnSignals stop;
        CheckReportFolder(options.reportDir);
        std::filesystem::create_directories(options.reportDir);
        BalanceReport report(options.reportDir, options.strategy);
        RunSaveDir save;
        engine::Random::Seed(options.seed.value_or(1));
        int stoppedBy = 0;
        {
            Simulation simulation(options, save.path(), options.now.value_or(kDefaultStart));
            stoppedBy = Play(simulation, *strategy, report, *options.simulateHours * 3600);
        }
        save.CopyInto(options.reportDir);
        report.Finish();
        if (stoppedBy) {
            std::cerr << "brontavo: --simulate: stopped by signal " << stoppedBy << " at "
                      << report.milestones() << " milestones; the report so far is in " << options.reportDir.string()
                      << "\n";
            return 128 + stoppedBy;
        }
        std::cout << options.strategy << ": " << *options.simulateHours << " h simulated, " << report.milestones()
                  << " milestones; report in " << options.reportDir.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "brontavo: --simulate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace platform
