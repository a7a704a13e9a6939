/*
 * Plays a text script against a game made by the factory and stops at the first failure, naming
 * its line. Run reads and splits a line, and Execute looks up the first word in the command table
 * and calls the member it names. Commands that drive the game do so through Play, which turns an
 * exception from the game into a crash report and a stopped game, while a ScriptError means the
 * script itself failed. Whether the game has quit or faulted is kept between lines and decides
 * which commands may still run. Game time is counted in frames, and the wall clock is derived from
 * that count.
 */
#include "platform/headless/ScriptRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/LargeNumber.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/NumberText.h"
#include "platform/crash/CrashReport.h"
#include "platform/crash/CrashScreen.h"

namespace platform {
namespace {

using Words = ScriptRunner::Words;

// A wrong command or an unmet expectation. Play lets it through untouched, so it becomes a failed
// line in Run and not a crash report.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves the command under way once the game has stopped on an error (its report is written).
struct GameStopped {};

// What a script may still do once the game has stopped: look at it.
bool LooksOnly(const std::string& command) {
    // `restart` is not among them: after a fault it ends the run like any command that acts.
    return command == "expect" || command == "print" || command == "screenshot";
}

double Decimal(const std::string& word, const char* what, double min, double max) {
    if (auto v = ReadDecimal(word, min, max)) return *v;
    throw ScriptError(fmt::format("{} must be a number from {} to {}, got '{}'", what, min, max, word));
}

// The upper bound is itself a long long, so the cast back cannot overflow.
long long Whole(const std::string& word, const char* what, long long max) {
    if (auto v = ReadWhole(word, static_cast<std::uint64_t>(max))) return static_cast<long long>(*v);
    throw ScriptError(fmt::format("{} must be a whole number from 0 to {}, got '{}'", what, max, word));
}

// Rounds to the nearest frame: 0.01 s is 0.6 and runs one frame, 0.008 s is 0.48 and runs none.
long long FramesFor(double seconds) {
    return std::llround(seconds * 60.0);  // bounded by kMaxWaitSeconds: far inside long long
}

// Joins all the rows of a name, so a command with several forms shows each of them, parted by ` |
// `.
std::string Usage(const std::string& name) {
    std::string forms;
    for (const auto& c : ScriptRunner::Commands())
        if (name == c.name)
            forms += fmt::format("{}{}{}{}", forms.empty() ? "" : " | ", c.name, *c.arguments ? " " : "",
                                 c.arguments);
    return "usage: " + forms;
}

// The count includes the command word itself: `wait 5` needs 2.
void Need(const Words& words, std::size_t count) {
    if (words.size() != count) throw ScriptError(Usage(words[0]));
}

bool Compare(const LargeNumber& a, const std::string& op, const LargeNumber& b) {
    if (op == "==") return a == b;
    if (op == "!=") return !(a == b);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    throw ScriptError("unknown comparison '" + op + "' (use == != < <= > >=)");
}

// The image an object shows: a button's target image, else its own.
const engine::Image* ShownImage(const engine::GameObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    if (b && b->targetGraphic) return b->targetGraphic;
    return o.GetComponent<engine::Image>();
}

// Used by `print PATH` and in failure messages. A part appears only if the object has that
// component, so a plain button with a label reads as its path, then `visible interactable text
// "Buy"`.
std::string Describe(const engine::GameObject& o) {
    std::string s = o.path() + (o.activeInHierarchy() ? " visible" : " hidden");
    if (auto* b = o.GetComponent<engine::Button>()) s += b->interactable() ? " interactable" : " disabled";
    if (auto* t = o.GetComponent<engine::Text>()) s += " text \"" + t->text + "\"";
    if (auto* i = ShownImage(o); i && !i->sprite.empty()) s += " sprite \"" + i->sprite + "\"";
    return s;
}

const ScriptRunner::Command* Find(const std::string& name) {
    for (const auto& c : ScriptRunner::Commands())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace

// A quote only switches whether blanks part words and is not kept, so `a"b c"d` is the single word
// `ab cd`. There is no escape, so a word cannot contain a quote itself.
std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing stands between the quotes; without it `expect
            // PATH text ""` would have three words instead of four, and an empty label could not
            // be checked.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted) throw ScriptError("unterminated quote");
    if (any) words.push_back(word);
    return words;
}

ScriptRunner::ScriptRunner(GameFactory factory, engine::ManualWallClock& clock, std::ostream& out)
    : factory_(std::move(factory)), clock_(clock), out_(out), start_(clock.NowSeconds()) {
    router_.onFullScreen = [this] { fullScreen_ = !fullScreen_; };
    Launch();
}

void ScriptRunner::Launch() {
    // The old game is destroyed before the factory runs. Assigning alone would build the new one
    // first, and for a while both would exist. The router then needs the new scene, as the old one
    // is gone. The frame count and clock jumps are left as they are, so time runs on across a
    // restart.
    game_.reset();
    game_ = factory_();
    router_.SetScene(game_->scene());
}

namespace {

// One line of at most ScriptRunner::kMaxLine characters; false at the end of the script. A
// longer line is no script (a file of zeros, a binary) and is refused before it fills memory.
bool ReadScriptLine(std::istream& script, std::string& line) {
    line.clear();
    for (char c; script.get(c);) {
        if (c == '\n') return true;
        // Tested before the character is added, so a line of exactly kMaxLine characters still
        // passes.
        if (line.size() >= ScriptRunner::kMaxLine)
            throw ScriptError("the line is longer than " + std::to_string(ScriptRunner::kMaxLine) +
                              " characters: this is no script");
        line.push_back(c);
    }
    // A last line without a line break still counts; the next call reads nothing and returns
    // false. An empty line in the middle returns true above.
    return !line.empty();
}

}  // namespace

ScriptRunner::Result ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    for (;;) {
        try {
            if (!ReadScriptLine(script, line)) break;
        } catch (const std::exception& e) {
            // The line that failed to read has not been counted yet, hence the 1 added.
            return {false, "line " + std::to_string(number + 1) + ": " + e.what()};
        }
        ++number;
        try {
            auto words = SplitScriptLine(line.substr(0, line.find('#')));
            if (words.empty()) continue;
            // Once the game has faulted, the first command that would act on it ends the reading,
            // and the fault is returned below.
            if (faulted() && !LooksOnly(words[0])) break;
            // Asked before the command, so that none starts once a stop is wanted, and again after
            // it, because RunFrames breaks off early and a command cut short must not pass as
            // done.
            if (Stopping()) return Stop(number);
            // Noted before the command runs and frozen once there is a fault, so it keeps naming
            // the line that broke the game while later lines look at it.
            if (!faulted()) faultLine_ = number;
            Execute(words);
            if (Stopping()) return Stop(number);
        } catch (const GameStopped&) {
            continue;  // the rest of the script may still look at the stopped game
        } catch (const std::exception& e) {
            return {false, "line " + std::to_string(number) + ": " + e.what()};
        }
    }
    // A fault fails the script even if every later `expect` held. An `expect` that fails after the
    // fault returns earlier, with its own line.
    if (faulted()) return {false, "line " + std::to_string(faultLine_) + ": " + fault_};
    // Tells a read error from the plain end of the script, as both end the loop the same way.
    if (script.bad()) return {false, "line " + std::to_string(number + 1) + ": the script could not be read"};
    return {};
}

// Calls may nest: `hold` and `drag` call RunFrames inside their own step. The inner call then
// catches the game's exception, writes the report and throws GameStopped, which the outer call
// passes on, so one fault gives one report. The last handler also takes exceptions that are not a
// std::exception.
void ScriptRunner::Play(const std::function<void()>& step) {
    if (faulted()) throw GameStopped{};
    try {
        step();
    } catch (const GameStopped&) {
        throw;
    } catch (const ScriptError&) {
        throw;
    } catch (...) {
        // A game that threw is in no state to save: no quit, no pause and no autosave follow.
        const CrashReport::Written report = CrashReport::ReportException(game_->options().saveDir);
        // Put into the game's own scene, so a later `screenshot`, `expect` or `print` can look at
        // it.
        CrashScreen::Show(game_->scene(), report, false);
        fault_ = CrashScreen::Summary(report);
        throw GameStopped{};
    }
}

// Sends the quit only to a game that has neither quit nor faulted, so it is not sent twice. The
// result is a failure even if every line so far passed, since the rest of the script did not run.
ScriptRunner::Result ScriptRunner::Stop(int line) {
    if (!quit_ && !faulted()) game_->scene().SendQuit();
    quit_ = true;
    return {false, "line " + std::to_string(line) + ": stopped; the game quit and saved"};
}

void ScriptRunner::RunFrames(long long count) {
    Play([&] {
        // A stop is noticed between two frames, so a wait of three days can be left early.
        for (long long i = 0; i < count && !Stopping(); ++i) {
            // The wall clock is recomputed from whole frames: summing 1/60 onto a Unix time would
            // drift below the next second after a one-second wait.
            ++frames_;
            // Set before the frame, so the game already reads the new time in it. After `clock
            // +3600` and 60 frames the clock stands at start + 3600 + 1.
            clock_.Set(start_ + jumped_ + static_cast<double>(frames_) / 60.0);
            game_->Frame(kFrame);
        }
    });
}

// Expects at least one word, which Run ensures by skipping blank lines. The number of arguments is
// checked by each action.
void ScriptRunner::Execute(const Words& w) {
    const Command* command = Find(w[0]);
    if (!command) throw ScriptError("unknown command '" + w[0] + "'");
    if (quit_ && !command->afterQuit)
        throw ScriptError("the game has quit: only clock, expect, print and restart until it starts again");
    (this->*command->action)(w);
}

// Turns a missing object into a failed line, so callers need no null check. ExpectState searches
// by itself because there a missing object can be a right answer.
engine::GameObject& ScriptRunner::Object(const std::string& path) const {
    engine::GameObject* o = game_->scene().Find(path);
    if (!o) throw ScriptError("no object at '" + path + "'");
    return *o;
}

engine::PointerRouter::Reach ScriptRunner::ReachButton(const std::string& path) const {
    auto reach = router_.ReachButton(Object(path));
    if (!reach.ok()) throw ScriptError("'" + path + "' " + reach.refusal);
    return reach;
}

engine::PointerRouter::Reach ScriptRunner::ReachObject(const std::string& path) const {
    auto reach = router_.ReachObject(Object(path));
    if (!reach.ok()) throw ScriptError("'" + path + "' " + reach.refusal);
    return reach;
}

void ScriptRunner::Wait(const Words& w) {
    Need(w, 2);
    RunFrames(FramesFor(Decimal(w[1], "SECONDS", 0, kMaxWaitSeconds)));
}

void ScriptRunner::Frames(const Words& w) {
    Need(w, 2);
    RunFrames(Whole(w[1], "N", kMaxFrames));
}

void ScriptRunner::Clock(const Words& w) {
    Need(w, 2);
    // The sign is required: `clock 5` shows the usage. What follows it must be 0 or more, so `+-5`
    // is refused too.
    if (w[1].empty() || (w[1][0] != '+' && w[1][0] != '-')) throw ScriptError(Usage(w[0]));
    const double seconds = Decimal(w[1].substr(1), "SECONDS", 0, kMaxClockSeconds);
    // Jumps add up: `+60` and then `-20` leave 40. No frame runs here, so the frame count stays
    // the same and the jump holds for the frames that follow.
    jumped_ += w[1][0] == '+' ? seconds : -seconds;
    clock_.Set(start_ + jumped_ + static_cast<double>(frames_) / 60.0);
}

void ScriptRunner::Tap(const Words& w) {
    if (w.size() == 3 && w[2] == "disabled") {
        // A finger on a button that refuses it: the game answers with why, nothing is clicked.
        auto reach = router_.ReachButton(Object(w[1]));
        if (reach.ok()) throw ScriptError("'" + w[1] + "' is not disabled");
        if (reach.why != engine::PointerRouter::Reach::Why::Disabled)
            throw ScriptError("'" + w[1] + "' " + reach.refusal);
        router_.PointerDown(reach.point);
        router_.PointerUp(reach.point);
        return;
    }
    Need(w, 2);
    auto reach = ReachButton(w[1]);
    Play([&] {
        router_.PointerDown(reach.point);
        router_.PointerUp(reach.point);
    });
}

void ScriptRunner::Hold(const Words& w) {
    Need(w, 3);
    // Read before the press, so a bad number fails the line with no finger left down.
    long long frames = FramesFor(Decimal(w[2], "SECONDS", 0, kMaxWaitSeconds));
    auto reach = ReachButton(w[1]);
    Play([&] {
        router_.PointerDown(reach.point);
        RunFrames(frames);
        // Released where it went down: it clicks only if the button still takes the press.
        router_.PointerUp(reach.point);
    });
}

void ScriptRunner::Drag(const Words& w) {
    Need(w, 4);
    engine::Vec2 by{static_cast<float>(Decimal(w[2], "DX", -kMaxDrag, kMaxDrag)),
                    static_cast<float>(Decimal(w[3], "DY", -kMaxDrag, kMaxDrag))};
    auto reach = ReachObject(w[1]);
    // Without this check a drag over something that does not scroll would do nothing and still
    // pass.
    if (!router_.ScrollAt(reach.point))
        throw ScriptError("'" + w[1] + "' has no scroll view under it to drag");
    Play([&] {
        router_.PointerDown(reach.point);
        for (int i = 1; i <= kDragFrames; ++i) {
            // Each position is reckoned from the start point, so rounding does not pile up. With 6
            // frames and a DX of 60, the finger stands at 10, 20 and so on up to 60, where it is
            // then lifted.
            router_.PointerMove(reach.point + by * (static_cast<float>(i) / kDragFrames));
            RunFrames(1);
        }
        router_.PointerUp(reach.point + by);
    });
}

void ScriptRunner::Wheel(const Words& w) {
    Need(w, 3);
    auto notches = static_cast<float>(Decimal(w[2], "NOTCHES", -kMaxWheelNotches, kMaxWheelNotches));
    auto reach = ReachObject(w[1]);
    // Fails the line where turning the wheel would have no zoomable view to act on.
    if (!router_.ZoomAt(reach.point)) throw ScriptError("'" + w[1] + "' has no zoomable view under it");
    Play([&] { router_.Wheel(reach.point, notches); });
}

void ScriptRunner::Key(const Words& w) {
    Need(w, 2);
    using K = engine::PointerRouter::Key;
    if (w[1] != "escape" && w[1] != "back" && w[1] != "f11")
        throw ScriptError("unknown key '" + w[1] + "' (escape, back, f11)");
    // The check above leaves three names, and both `escape` and `back` end up as K::Back.
    Play([&] { router_.PressKey(w[1] == "f11" ? K::FullScreen : K::Back); });
}

void ScriptRunner::Pause(const Words& w) {
    Need(w, 1);
    // Serves `pause` and `resume`, told apart by the command word, so another name given this
    // action would resume.
    Play([&] { game_->scene().SendPause(w[0] == "pause"); });
}

void ScriptRunner::Focus(const Words& w) {
    Need(w, 2);
    if (w[1] != "on" && w[1] != "off") throw ScriptError(Usage(w[0]));
    Play([&] { game_->scene().SendFocus(w[1] == "on"); });
}

void ScriptRunner::Quit(const Words& w) {
    Need(w, 1);
    Play([&] { game_->scene().SendQuit(); });
    // Reached only if the game took the quit without throwing; otherwise Play has recorded a fault
    // and left the command.
    quit_ = true;
}

void ScriptRunner::Restart(const Words& w) {
    Need(w, 1);
    // After an explicit `quit` the game is already closed (and saved): time may pass with
    // `clock` before it starts again, as between two launches.
    if (!quit_) Play([&] { game_->scene().SendQuit(); });
    // Cleared before the launch, or Execute would go on refusing the commands that need a running
    // game.
    quit_ = false;
    Launch();
}

void ScriptRunner::TakeScreenshot(const Words& w) {
    Need(w, 2);
    // The hook that renders may be unset. With it, a shot can be taken after a fault, but not
    // after `quit`, as its row lacks that flag.
    if (!screenshot_) throw ScriptError("screenshots are not available in this build");
    screenshot_(*game_, w[1]);
}

void ScriptRunner::Expect(const Words& w) {
    // The services look at the words first, and true means they took the form and it held. The
    // rest is told apart by the number of words and a keyword; what matches nothing falls through
    // to ExpectState, which shows the usage unless there are three words.
    if (services_.Expect(w)) return;
    if (w.size() == 5 && w[1] == "value") {
        auto* value = game_->assets().Find<Scripts::Objects::DoubleValue>(w[2]);
        if (!value) throw ScriptError("no value named '" + w[2] + "'");
        LargeNumber expected;
        try {
            expected = LargeNumber::Parse(w[4]);
        } catch (const std::exception& e) {
            // Rethrown as a ScriptError to say that the amount in the script is at fault.
            throw ScriptError(std::string("bad amount: ") + e.what());
        }
        // An unknown operator is noticed only here, after the name and the amount have passed.
        if (!Compare(value->value(), w[3], expected))
            throw ScriptError("expected value " + w[2] + " " + w[3] + " " + w[4] + ", actual " +
                              value->value().ToGeneralString());
        return;
    }
    if (w.size() == 5 && w[1] == "event") {
        auto* event = game_->assets().Find<Scripts::Objects::GameEvent>(w[2]);
        if (!event) throw ScriptError("no event named '" + w[2] + "'");
        auto expected = static_cast<double>(Whole(w[4], "COUNT", kMaxEventCount));
        LargeNumber count(static_cast<double>(event->raiseCount()));
        if (!Compare(count, w[3], LargeNumber(expected)))
            throw ScriptError("expected event " + w[2] + " raised " + w[3] + " " + w[4] + " times, actual " +
                              std::to_string(event->raiseCount()));
        return;
    }
    if (w.size() == 5 && w[1] == "state") {
        ExpectGameState(w);
        return;
    }
    if (w.size() == 4 && w[2] == "text") {
        auto& o = Object(w[1]);
        auto* text = o.GetComponent<engine::Text>();
        if (!text) throw ScriptError("'" + w[1] + "' has no text");
        // The whole text must match exactly, case and blanks included.
        if (text->text != w[3])
            throw ScriptError("expected " + w[1] + " text \"" + w[3] + "\", actual \"" + text->text + "\"");
        return;
    }
    if (w.size() == 4 && w[2] == "sprite") {
        const auto* image = ShownImage(Object(w[1]));
        if (!image) throw ScriptError("'" + w[1] + "' has no image");
        if (image->sprite != w[3])
            throw ScriptError("expected " + w[1] + " sprite \"" + w[3] + "\", actual \"" + image->sprite + "\"");
        return;
    }
    ExpectState(w);
}

void ScriptRunner::ExpectGameState(const Words& w) {
    // Kept in a local for the whole method, because `at` points into it.
    const nlohmann::json state = game_->State();
    const nlohmann::json* at = nullptr;
    try {
        // A key that does not start with a slash, such as `tutorial`, throws here and is reported
        // as a bad key. A well-formed key that leads nowhere leaves `at` null and gets its own
        // message.
        const nlohmann::json::json_pointer key(w[2]);
        if (state.contains(key)) at = &state.at(key);
    } catch (const nlohmann::json::exception&) {
        throw ScriptError("bad state key '" + w[2] + "' (a JSON pointer such as /tutorial)");
    }
    if (!at) throw ScriptError("no state at '" + w[2] + "'");
    // A null that is present in the state ends here, not in the check for a missing key.
    if (!at->is_number() && !at->is_boolean())
        throw ScriptError("state at '" + w[2] + "' is not a number: " + at->dump());
    const double actual = at->is_boolean() ? (at->get<bool>() ? 1.0 : 0.0) : at->get<double>();
    const double expected = Decimal(w[4], "NUMBER", -1e300, 1e300);
    if (!Compare(LargeNumber(actual), w[3], LargeNumber(expected)))
        throw ScriptError("expected state " + w[2] + " " + w[3] + " " + w[4] + ", actual " + at->dump());
}

void ScriptRunner::ExpectState(const Words& w) {
    if (w.size() != 3) throw ScriptError(Usage(w[0]));
    const std::string& state = w[2];
    engine::GameObject* o = game_->scene().Find(w[1]);
    // A missing object counts as hidden, so `expect PATH hidden` also passes for a path that does
    // not exist, a mistyped one included.
    bool visible = o && o->activeInHierarchy();
    if (state == "visible" || state == "hidden") {
        if (visible != (state == "visible"))
            throw ScriptError("expected " + w[1] + " " + state + ", actual " +
                              (o ? Describe(*o) : "missing"));
        return;
    }
    if (state != "interactable" && state != "disabled")
        throw ScriptError("unknown state '" + state + "' (visible|hidden|interactable|disabled)");
    if (!o) throw ScriptError("no object at '" + w[1] + "'");
    auto* button = o->GetComponent<engine::Button>();
    if (!button) throw ScriptError("'" + w[1] + "' is not a button");
    // Asks the button alone and not the router, so this does not show that a finger could reach
    // it; `tap` tests that.
    if (button->interactable() != (state == "interactable"))
        throw ScriptError("expected " + w[1] + " " + state + ", actual " + Describe(*o));
}

void ScriptRunner::Print(const Words& w) {
    if (services_.Print(w, out_)) return;
    // Tested before the general two-word form, so `state` is not looked up as an object's path.
    if (w.size() == 2 && w[1] == "state") {
        out_ << game_->State().dump(2) << "\n";
    } else if (w.size() == 3 && w[1] == "value") {
        auto* value = game_->assets().Find<Scripts::Objects::DoubleValue>(w[2]);
        if (!value) throw ScriptError("no value named '" + w[2] + "'");
        out_ << w[2] << " = " << value->value().ToString() << "\n";
    } else if (w.size() == 2) {
        out_ << Describe(Object(w[1])) << "\n";
    } else {
        throw ScriptError(Usage(w[0]));
    }
}

}  // namespace platform
