#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "engine/ui/PointerRouter.h"
#include "platform/headless/ServiceChecks.h"
#include "scene/Game.h"

namespace platform {

// Plays a script against the real game without a window, one command a line (`#` starts a
// comment); the commands are the rows of Commands(). Frames are 1/60 s; the wall clock moves
// with them, and `clock` moves it alone (time away). Taps, holds, drags, the wheel and keys go
// through the same pointer router as the window's input, so a script reaches only what a
// player's finger could.
class ScriptRunner {
public:
    struct Result {
        bool ok = true;
        std::string reason;  // one line: "line 12: expected ..."
    };
    using Words = std::vector<std::string>;
    // One form of a command: `name arguments`, what it does, and the member that runs it (every
    // form of one name shares it). Commands allowed between `quit` and `restart` say so.
    struct Command {
        const char* name;
        const char* arguments;
        const char* usage;
        void (ScriptRunner::*action)(const Words& words);
        bool afterQuit = false;
    };
    using GameFactory = std::function<std::unique_ptr<scene::Game>()>;
    using Screenshot = std::function<void(scene::Game&, const std::filesystem::path&)>;

    // The limits a script's numbers are held to (a typo such as `wait 1e9` fails, it does not
    // run for decades or wrap to nothing).
    static constexpr double kMaxWaitSeconds = 3 * 24 * 3600.0;        // three days of game time
    // The longest script line: far past any command, short of a file of zeros filling memory.
    static constexpr std::size_t kMaxLine = 64 * 1024;
    static constexpr long long kMaxFrames = 3 * 24 * 3600LL * 60;     // the same three days
    static constexpr double kMaxClockSeconds = 100 * 365.25 * 86400;  // a hundred years away
    static constexpr double kMaxDrag = 10000;                         // canvas units each way
    static constexpr double kMaxWheelNotches = 100;
    static constexpr long long kMaxEventCount = 1'000'000'000'000LL;
    static constexpr int kDragFrames = 6;  // a drag takes 0.1 s, moving once a frame

    ScriptRunner(GameFactory factory, engine::ManualWallClock& clock, std::ostream& out);
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    // Asked between frames and lines; once it answers true the game quits (saving) and Run ends.
    void SetStopRequest(std::function<bool()> stop) { stop_ = std::move(stop); }
    // The sounds, notifications and event log the `sound`, `mixer`, `notification` and
    // `tracked` forms read.
    void SetServiceChecks(ServiceChecks checks) { services_ = std::move(checks); }

    Result Run(std::istream& script);
    [[nodiscard]] scene::Game& game() { return *game_; }
    [[nodiscard]] bool fullScreen() const { return fullScreen_; }
    // Set once the game threw out of a frame, a tap or a pause: its crash report is written and
    // the crash screen shown; the game neither runs nor saves again, the script may only look.
    [[nodiscard]] bool faulted() const { return !fault_.empty(); }
    void RunFrames(long long count);

    static std::span<const Command> Commands();
    // The command list for --help (plain text) and for the README (a Markdown table).
    static std::string CommandHelp();
    static std::string CommandTable();

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    void Execute(const Words& words);
    void Wait(const Words& w);
    void Frames(const Words& w);
    void Clock(const Words& w);
    void Tap(const Words& w);
    void Hold(const Words& w);
    void Drag(const Words& w);
    void Wheel(const Words& w);
    void Key(const Words& w);
    void Pause(const Words& w);
    void Focus(const Words& w);
    void Quit(const Words& w);
    void Restart(const Words& w);
    void Expect(const Words& w);
    void ExpectState(const Words& w);
    void ExpectGameState(const Words& w);
    void Print(const Words& w);
    void TakeScreenshot(const Words& w);

    engine::GameObject& Object(const std::string& path) const;
    engine::PointerRouter::Reach ReachButton(const std::string& path) const;
    engine::PointerRouter::Reach ReachObject(const std::string& path) const;
    void Launch();
    // Runs a step of the game itself (frames, a press, a pause, a quit): what it throws stops
    // the game as a crash (see faulted()).
    void Play(const std::function<void()>& step);
    [[nodiscard]] bool Stopping() const { return stop_ && stop_(); }
    Result Stop(int line);

    GameFactory factory_;
    engine::ManualWallClock& clock_;
    std::ostream& out_;
    Screenshot screenshot_;
    std::function<bool()> stop_;
    ServiceChecks services_;
    std::unique_ptr<scene::Game> game_;
    engine::PointerRouter router_;
    bool quit_ = false;  // `quit` was sent and no `restart` yet
    bool fullScreen_ = false;
    std::string fault_;  // the crash's one-line summary, empty while the game runs
    int faultLine_ = 0;
    double start_;       // the wall clock at the start of the script
    double jumped_ = 0;  // seconds added by `clock`
    long long frames_ = 0;
};

// Splits a script line into words; a double-quoted text is one word (without its quotes).
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace platform
