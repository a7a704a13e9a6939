// The script commands, one row per form: the runner dispatches on this table, and --help and
// the README's list are printed from it, so the three never disagree.
#include <fmt/format.h>

#include <algorithm>

#include "platform/headless/ScriptRunner.h"

namespace platform {

// Rows with the same name are the argument forms of one command. Find returns the first row of a
// name, so every row of that name must carry the same action and the same flag for running after a
// quit, as the `expect` and `print` rows do. The table is built on the first call and lives until
// the program ends, so spans and pointers into it stay valid.
std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    using R = ScriptRunner;
    // The limits in these texts are typed by hand while the parsing checks constants such as
    // kMaxWaitSeconds, so a changed limit has to be changed in both places. 259200 seconds is 3 *
    // 86400, and at 60 frames a second that gives the 15552000 of `frames`. A closing `true` lets
    // a command run after `quit`; the message in Execute lists those names by hand: clock, expect,
    // print and restart.
    static const Command table[] = {
        {"wait", "SECONDS",
         "runs the game for SECONDS of game time, 60 frames a second (at most 259200: three days)", &R::Wait},
        {"frames", "N", "runs N frames of 1/60 s (a whole number, at most 15552000: three days)", &R::Frames},
        {"clock", "+SECONDS|-SECONDS",
         "moves the wall clock alone, as time spent away, or back, as a clock set back (at most a hundred "
         "years)",
         &R::Clock, true},
        {"tap", "PATH [disabled]",
         "taps the centre of the object's rectangle through the pointer router; fails saying why a finger "
         "could not click its button there (hidden, disabled, covered by another object, clipped by a mask, "
         "in "
         "a group that takes no input, off screen); `tap PATH disabled` taps a disabled button, as a finger "
         "can, and fails unless it is one (the game then says why it does nothing)",
         &R::Tap},
        {"hold", "PATH SECONDS", "presses there as `tap` does, runs the game SECONDS, then releases",
         &R::Hold},
        {"drag", "PATH DX DY",
         "puts a finger on the centre of the object, moves it by DX, DY canvas units (x right, y up) over "
         "0.1 s and lifts it: the map scrolls as under a finger (each at most 10000)",
         &R::Drag},
        {"wheel", "PATH NOTCHES", "turns the mouse wheel over the centre of the object (positive zooms in)",
         &R::Wheel},
        {"key", "escape|back|f11",
         "presses a key: escape and back press the close button of the topmost open screen, as a tap would "
         "(nothing on the bare map); f11 toggles full screen in a window",
         &R::Key},
        {"pause", "", "the application goes to the background", &R::Pause},
        {"resume", "", "the application comes back", &R::Pause},
        {"focus", "off|on", "the application loses or gets the focus", &R::Focus},
        {"quit", "", "quits the game (it saves)", &R::Quit},
        {"restart", "", "launches the game again from the save folder (after `quit`: without a second quit)",
         &R::Restart, true},
        {"expect", "PATH visible|hidden|interactable|disabled", "checks an object's state", &R::Expect, true},
        {"expect", "PATH text \"TEXT\"", "checks a label's text", &R::Expect, true},
        {"expect", "PATH sprite \"NAME\"",
         "checks the sprite an object's image shows (a button's: its target image), such as a selected tab's",
         &R::Expect, true},
        {"expect", "value NAME OP AMOUNT", "compares a value (OP: == != < <= > >=)", &R::Expect, true},
        {"expect", "event NAME OP COUNT", "compares how often an event was raised", &R::Expect, true},
        {"expect", "sound CLIP playing|stopped|audible|silent",
         "checks the sources of a clip of Sounds.json: playing (started and not ended), audible (playing at -60 "
         "dB or louder after its volume and mixer group)",
         &R::Expect, true},
        {"expect", "sound CLIP played OP COUNT", "compares how often a clip was started since the launch", &R::Expect,
         true},
        {"expect", "mixer GROUP DECIBELS", "checks a mixer group's attenuation (music, effects: 0 on, -80 off)",
         &R::Expect, true},
        {"expect", "notification ID pending|absent|shown",
         "checks a local notification: waiting to be shown, not waiting, or shown by now", &R::Expect, true},
        {"expect", "tracked NAME OP COUNT", "compares how many lines of the save folder's events.jsonl have that name",
         &R::Expect, true},
        {"expect", "tracked NAME score SCORE", "checks the score of the last line of events.jsonl with that name",
         &R::Expect, true},
        {"expect", "state KEY OP NUMBER",
         "compares a number of `print state` (KEY a JSON pointer such as /tutorial or /fleet/0/level; "
         "true and false count as 1 and 0)",
         &R::Expect, true},
        {"print", "PATH", "prints an object's state", &R::Print, true},
        {"print", "value NAME", "prints a value", &R::Print, true},
        {"print", "state", "prints the whole game state as saved", &R::Print, true},
        {"print", "sounds", "prints the mixer groups and every sound source with its state and level", &R::Print,
         true},
        {"print", "notifications", "prints the notifications shown and the ones waiting, with their times", &R::Print,
         true},
        {"print", "tracked", "prints the lines of events.jsonl", &R::Print, true},
        {"screenshot", "FILE", "renders the current frame to a PNG file", &R::TakeScreenshot},
    };
    return table;
}

namespace {

// Arguments are an empty string, not null, when a command has none; testing the first character
// then leaves out the trailing space, so `pause` stays `pause`.
std::string Form(const ScriptRunner::Command& c) {
    return *c.arguments ? fmt::format("{} {}", c.name, c.arguments) : c.name;
}

// A bar inside a Markdown table cell ends the cell, even in code.
std::string Cell(const std::string& text) {
    std::string out;
    // For example, `escape|back|f11` becomes `escape\|back\|f11`, which stays in one cell.
    for (char ch : text) out += ch == '|' ? std::string("\\|") : std::string(1, ch);
    return out;
}

// Words of `text` in lines of at most `width` characters after `indent` spaces (the first line
// goes on after `start` characters already written).
std::string Wrap(const std::string& text, std::size_t indent, std::size_t start, std::size_t width) {
    // With indent and start 2 and width 7, `aa bb cc` puts `aa` up to column 4; `bb` needs 4 + 1 +
    // 2 = 7 and still fits; `cc` would reach 10, so it goes to a new line after two spaces.
    std::string out;
    std::size_t column = start;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        // A column beyond the indent means the line already holds something. The first word of a
        // line is placed without a check, so one longer than the width runs over the edge instead
        // of leaving an empty line before it.
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        // Steps over the space; after the last word this lands past the end and stops the loop.
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string ScriptRunner::CommandHelp() {
    constexpr std::size_t kWidth = 100;
    std::size_t form = 0;
    for (const auto& c : Commands()) form = std::max(form, Form(c).size());
    std::string out = "Script commands (one a line; # starts a comment):\n";
    for (const auto& c : Commands()) {
        // The longest form sets the padding, so each head has the same size and the usage texts
        // line up. That form now has 48 characters, which with two spaces on each side makes 52
        // and leaves 48 of the 100 columns for the text.
        std::string head = fmt::format("  {:<{}}  ", Form(c), form);
        out += head + Wrap(c.usage, head.size(), head.size(), kWidth) + "\n";
    }
    return out;
}

std::string ScriptRunner::CommandTable() {
    std::string out = "| command | what it does |\n|---|---|\n";
    // A usage text must stay on one line, since a line break would end the table row.
    for (const auto& c : Commands()) out += fmt::format("| `{}` | {} |\n", Cell(Form(c)), Cell(c.usage));
    return out;
}

}  // namespace platform
