#include "platform/headless/ScriptRunner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/LargeNumber.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double Number(const std::string& word, const std::string& what) {
    try {
        std::size_t used = 0;
        double v = std::stod(word, &used);
        if (used != word.size() || !std::isfinite(v) || v < 0) throw std::invalid_argument(word);
        return v;
    } catch (const std::exception&) {
        throw ScriptError("bad " + what + " '" + word + "'");
    }
}

void Need(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count) throw ScriptError(std::string("usage: ") + usage);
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

std::string Describe(const engine::GameObject& o) {
    std::string s = o.path() + (o.activeInHierarchy() ? " visible" : " hidden");
    if (auto* b = o.GetComponent<engine::Button>()) s += b->interactable() ? " interactable" : " disabled";
    if (auto* t = o.GetComponent<engine::Text>()) s += " text \"" + t->text + "\"";
    return s;
}

}  // namespace

std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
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
    game_ = factory_();
}

ScriptRunner::Result ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        auto hash = line.find('#');
        std::string code = line.substr(0, hash);
        try {
            auto words = SplitScriptLine(code);
            if (words.empty()) continue;
            Execute(words, line);
        } catch (const std::exception& e) {
            return {false, "line " + std::to_string(number) + ": " + e.what()};
        }
    }
    return {};
}

void ScriptRunner::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // The wall clock is recomputed from whole frames: summing 1/60 onto a Unix time would
        // drift below the next second after a one-second wait.
        ++frames_;
        clock_.Set(start_ + jumped_ + static_cast<double>(frames_) / 60.0);
        game_->Frame(kFrame);
    }
}

engine::GameObject& ScriptRunner::Object(const std::string& path) const {
    engine::GameObject* o = game_->scene().Find(path);
    if (!o) throw ScriptError("no object at '" + path + "'");
    return *o;
}

void ScriptRunner::Restart() {
    // After an explicit `quit` the game is already closed (and saved): time may pass with
    // `clock` before it starts again, as between two launches.
    if (!quit_) game_->scene().SendQuit();
    quit_ = false;
    game_.reset();
    game_ = factory_();
}

void ScriptRunner::Execute(const std::vector<std::string>& w, const std::string& line) {
    const std::string& cmd = w[0];
    if (quit_ && cmd != "restart" && cmd != "clock" && cmd != "print" && cmd != "expect")
        throw ScriptError("the game has quit: only clock, expect, print and restart until it starts again");
    if (cmd == "wait") {
        Need(w, 2, "wait SECONDS");
        RunFrames(static_cast<int>(std::lround(Number(w[1], "seconds") * 60.0)));
    } else if (cmd == "frames") {
        Need(w, 2, "frames N");
        RunFrames(static_cast<int>(Number(w[1], "frame count")));
    } else if (cmd == "clock") {
        Need(w, 2, "clock +SECONDS");
        if (w[1].empty() || w[1][0] != '+') throw ScriptError("usage: clock +SECONDS");
        jumped_ += Number(w[1].substr(1), "seconds");
        clock_.Set(start_ + jumped_ + static_cast<double>(frames_) / 60.0);
    } else if (cmd == "tap" || cmd == "hold") {
        if (cmd == "tap") Need(w, 2, "tap PATH");
        if (cmd == "hold") Need(w, 3, "hold PATH SECONDS");
        auto& o = Object(w[1]);
        auto* button = o.GetComponent<engine::Button>();
        if (!o.activeInHierarchy()) throw ScriptError("'" + w[1] + "' is hidden");
        if (!button) throw ScriptError("'" + w[1] + "' is not a button");
        if (!button->interactable()) throw ScriptError("'" + w[1] + "' is not interactable");
        if (cmd == "tap") {
            button->Click();
        } else {
            button->OnPointerDown();
            RunFrames(static_cast<int>(std::lround(Number(w[2], "seconds") * 60.0)));
            bool still = button->interactable() && button->isActiveAndEnabled();
            button->OnPointerUp();
            if (still) button->InvokeClick();
        }
    } else if (cmd == "pause" || cmd == "resume") {
        Need(w, 1, "pause | resume");
        game_->scene().SendPause(cmd == "pause");
    } else if (cmd == "focus") {
        Need(w, 2, "focus on|off");
        if (w[1] != "on" && w[1] != "off") throw ScriptError("usage: focus on|off");
        game_->scene().SendFocus(w[1] == "on");
    } else if (cmd == "quit") {
        Need(w, 1, "quit");
        game_->scene().SendQuit();
        quit_ = true;
    } else if (cmd == "restart") {
        Need(w, 1, "restart");
        Restart();
    } else if (cmd == "expect") {
        Expect(w, line);
    } else if (cmd == "print") {
        Print(w);
    } else if (cmd == "screenshot") {
        Need(w, 2, "screenshot FILE");
        if (!screenshot_) throw ScriptError("screenshots are not available in this build");
        screenshot_(*game_, w[1]);
    } else {
        throw ScriptError("unknown command '" + cmd + "'");
    }
}

void ScriptRunner::Expect(const std::vector<std::string>& w, const std::string& /*line*/) {
    if (w.size() == 5 && w[1] == "value") {
        auto* value = game_->assets().Find<Scripts::Objects::DoubleValue>(w[2]);
        if (!value) throw ScriptError("no value named '" + w[2] + "'");
        LargeNumber expected;
        try {
            expected = LargeNumber::Parse(w[4]);
        } catch (const std::exception& e) {
            throw ScriptError(std::string("bad amount: ") + e.what());
        }
        if (!Compare(value->value(), w[3], expected))
            throw ScriptError("expected value " + w[2] + " " + w[3] + " " + w[4] + ", actual " +
                              value->value().ToGeneralString());
        return;
    }
    if (w.size() == 5 && w[1] == "event") {
        auto* event = game_->assets().Find<Scripts::Objects::GameEvent>(w[2]);
        if (!event) throw ScriptError("no event named '" + w[2] + "'");
        LargeNumber count(static_cast<double>(event->raiseCount()));
        if (!Compare(count, w[3], LargeNumber(Number(w[4], "count"))))
            throw ScriptError("expected event " + w[2] + " raised " + w[3] + " " + w[4] + " times, actual " +
                              std::to_string(event->raiseCount()));
        return;
    }
    if (w.size() == 4 && w[2] == "text") {
        auto& o = Object(w[1]);
        auto* text = o.GetComponent<engine::Text>();
        if (!text) throw ScriptError("'" + w[1] + "' has no text");
        if (text->text != w[3])
            throw ScriptError("expected " + w[1] + " text \"" + w[3] + "\", actual \"" + text->text + "\"");
        return;
    }
    if (w.size() != 3) throw ScriptError("usage: expect PATH visible|hidden|interactable|disabled");
    const std::string& state = w[2];
    engine::GameObject* o = game_->scene().Find(w[1]);
    bool visible = o && o->activeInHierarchy();
    if (state == "visible" || state == "hidden") {
        if (visible != (state == "visible"))
            throw ScriptError("expected " + w[1] + " " + state + ", actual " + (o ? Describe(*o) : "missing"));
        return;
    }
    if (state != "interactable" && state != "disabled")
        throw ScriptError("unknown state '" + state + "' (visible|hidden|interactable|disabled)");
    if (!o) throw ScriptError("no object at '" + w[1] + "'");
    auto* button = o->GetComponent<engine::Button>();
    if (!button) throw ScriptError("'" + w[1] + "' is not a button");
    if (button->interactable() != (state == "interactable"))
        throw ScriptError("expected " + w[1] + " " + state + ", actual " + Describe(*o));
}

void ScriptRunner::Print(const std::vector<std::string>& w) {
    if (w.size() == 2 && w[1] == "state") {
        out_ << game_->State().dump(2) << "\n";
    } else if (w.size() == 3 && w[1] == "value") {
        auto* value = game_->assets().Find<Scripts::Objects::DoubleValue>(w[2]);
        if (!value) throw ScriptError("no value named '" + w[2] + "'");
        out_ << w[2] << " = " << value->value().ToString() << "\n";
    } else if (w.size() == 2) {
        out_ << Describe(Object(w[1])) << "\n";
    } else {
        throw ScriptError("usage: print PATH | print value NAME | print state");
    }
}

}  // namespace platform
