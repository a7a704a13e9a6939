#include "platform/App.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"

#include <cxxabi.h>

#include <csignal>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "platform/AppOptions.h"
#include "platform/GameServices.h"
#include "platform/SaveFolderLock.h"
#include "platform/SaveTransferCommand.h"
#include "platform/StartupTimes.h"
#include "platform/balance/BalanceRun.h"
#include "platform/crash/FatalSignals.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/Window.h"
#include "platform/tracking/EventLog.h"
#include "scene/Game.h"

namespace platform {
namespace {

// __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on a nonzero status
// the mangled name is returned instead.
std::string TypeName(const engine::Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : mangled;
}

// Prints depth first, parents before children. The root has no parent, so it gets no line of its
// own.
void DumpTree(const engine::GameObject& o, std::ostream& out) {
    if (o.parent()) {
        out << o.path() << (o.activeSelf() ? "" : " (inactive)");
        for (const auto& c : o.components()) out << " [" << TypeName(*c) << "]";
        out << "\n";
    }
    for (const auto& child : o.children()) DumpTree(*child, out);
}

// A type that a signal handler may write while it interrupts the main code; 0 means no signal has
// come.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

// SIGINT and SIGTERM (a closed terminal, a shutdown) end a script the way a player's quit does:
// the game quits and saves, instead of dying with everything since the last save.
void CatchStopSignals() {
    stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

scene::GameOptions GameOptionsFrom(const AppOptions& o) { return {o.assetDir, o.saveDir, o.saveFault}; }

// A game played in a window or from a script keeps its log in the save folder too (a game
// started from the desktop's menu has no terminal to show standard error), and leaves a crash
// report there when it dies of a fatal signal. A folder made to refuse saves (--save-fault)
// takes no log either.
class CrashWatch {
public:
    explicit CrashWatch(const AppOptions& o) {
        if (o.saveFault == engine::SaveFault::None) engine::Log::OpenFile(o.saveDir / kLogFile);
        FatalSignals::Install(o.saveDir);
    }
    ~CrashWatch() {
        FatalSignals::Uninstall();
        engine::Log::CloseFile();
    }
    CrashWatch(const CrashWatch&) = delete;
    CrashWatch& operator=(const CrashWatch&) = delete;
    static constexpr const char* kLogFile = "brontavo.log";
};

int RunHeadless(const AppOptions& o) {
    std::error_code error;
    // The error_code overload does not throw: a path that doesn't exist gives false and is
    // reported by the open check below.
    if (std::filesystem::is_directory(o.script, error)) {
        std::cerr << "brontavo: --script '" << o.script.string() << "' is a folder, not a script file\n";
        return 1;
    }
    std::ifstream script(o.script);
    if (!script) {
        std::cerr << "brontavo: cannot read script '" << o.script.string() << "'\n";
        return 1;
    }
    // Declared before the services and the runner, so the clock outlives both.
    engine::ManualWallClock clock(o.now.value_or(engine::SystemWallClock().NowSeconds()));
    engine::ScopedWallClock useClock(clock);
    if (o.seed) engine::Random::Seed(*o.seed);
    GameServices services(o);
    // Printed lines reach a process watching the output as they happen.
    std::cout << std::unitbuf;
    ScriptRunner runner([&] { return services.Launch(GameOptionsFrom(o)); }, clock, std::cout);
    runner.SetServiceChecks({services.nullAudio(), services.recordedNotifications(), o.saveDir / EventLog::kFileName});
    const PixelSize shotSize = o.size.value_or(PixelSize{1080, 1920});
    runner.SetScreenshot([shotSize](scene::Game& game, const std::filesystem::path& file) {
        SaveScreenshot(game, file, shotSize);
    });
    CatchStopSignals();
    runner.SetStopRequest([] { return stopSignal != 0; });
    auto result = runner.Run(script);
    // A script that still ends well after a signal returns 0. Otherwise the code follows the shell
    // convention: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    if (stopSignal != 0 && !result.ok) {
        std::cerr << "brontavo: " << o.script.filename().string() << ": " << result.reason << " (signal "
                  << stopSignal << ")\n";
        return 128 + stopSignal;
    }
    if (!result.ok) {
        std::cerr << "brontavo: " << o.script.filename().string() << ": " << result.reason << "\n";
        return 1;
    }
    return 0;
}

// Whether this run plays or replaces the save of its folder (and so must be the only one there).
bool WritesSaveFolder(const AppOptions& o) {
    if (!o.exportSave.empty() || o.simulateHours || o.dumpTree) return false;
    return true;
}

}  // namespace

int RunApp(int argc, char** argv) {
    StartupTimes::Mark("main");
    // The game's debug figures (what a welcome back pays and why) stay off the terminal unless asked.
    if (const char* debug = std::getenv("BRONTAVO_DEBUG"); debug && *debug && std::string(debug) != "0")
        engine::Log::SetVerbose(true);
    AppOptions o;
    try {
        o = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "brontavo: " << e.what() << "\n" << AppUsage();
        return 1;
    }
    if (o.help) {
        std::cout << AppUsage() << "\n" << ScriptRunner::CommandHelp();
        return 0;
    }
    if (o.version) {
        std::cout << "brontavo " << AppVersion() << "\n";
        return 0;
    }
    std::optional<SaveFolderLock> lock;
    if (WritesSaveFolder(o)) {
        lock.emplace(o.saveDir);
        if (lock->refused()) {
            const std::string message = SaveFolderLock::RefusedMessage(o.saveDir);
            std::cerr << "brontavo: " << message << "\n";
            if (!o.headless && o.importSave.empty()) (void)Window::ShowError("Brontavo", message);
            return 1;
        }
        if (lock->held()) RemoveStaleTemporaries(o.saveDir);
    }
    if (!o.exportSave.empty() || !o.importSave.empty()) return RunSaveTransfer(o);
    if (o.simulateHours) return RunSimulation(o);
    if (o.headless) {
        CrashWatch watch(o);
        return RunHeadless(o);
    }
    if (o.dumpTree) {
        GameServices services(o);
        auto game = services.Launch(GameOptionsFrom(o));
        DumpTree(game->scene().root(), std::cout);
        return 0;
    }
    CrashWatch watch(o);
    int r = RunWindow(o);
    StartupTimes::Mark("all destroyed");
    return r;
}

}  // namespace platform
