#include "platform/balance/BalanceRun.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cmath>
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
    RunSaveDir() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        path_ = base / ("brontavo-simulate-" + std::to_string(getpid()));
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
    std::filesystem::path path_;
};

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
