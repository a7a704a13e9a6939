/*
 * Holds the runner's command table against the texts people read: the README's list, the help and
 * the limits named in the usages. No game is started. The table has one entry for each form of a
 * command, so a command with several forms fills several entries, which must stand together and
 * agree on their action and their rule after quit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/headless/ScriptRunner.h"

namespace {

using platform::ScriptRunner;

// A file that can't be opened gives an empty string, which then fails at the README test's first
// marker.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's list of script commands is the table's own output, between two marker lines;
// when a command changes, paste the block this test prints.
TEST(ScriptCommands, TheReadmeListsExactlyTheTable) {
    const std::string readme = ReadFile(std::string(BRONTAVO_TEST_DIR) + "/../README.md");
    // The begin marker includes its line break, so the comparison starts on the next line. A line
    // break before the end marker belongs to the text compared.
    const std::string begin = "<!-- script commands: begin -->\n", end = "<!-- script commands: end -->";
    auto from = readme.find(begin);
    auto to = readme.find(end);
    ASSERT_NE(from, std::string::npos) << "README.md has no line " << begin;
    ASSERT_NE(to, std::string::npos) << "README.md has no line " << end;
    from += begin.size();
    EXPECT_EQ(readme.substr(from, to - from), ScriptRunner::CommandTable())
        << "README.md's script commands should read:\n"
        << begin << ScriptRunner::CommandTable() << end;
}

TEST(ScriptCommands, HelpShowsEveryFormWithItsUsage) {
    const std::string help = ScriptRunner::CommandHelp();
    for (const auto& c : ScriptRunner::Commands()) {
        // A command without arguments gets no trailing space; wait with SECONDS becomes "wait
        // SECONDS".
        std::string form = std::string(c.name) + (*c.arguments ? " " : "") + c.arguments;
        // The spaces on both sides keep a form from being found in the middle of a longer word.
        EXPECT_NE(help.find("  " + form + " "), std::string::npos) << form;
        // The usage's first word opens the wrapped text after the form.
        std::string first = std::string(c.usage).substr(0, std::string(c.usage).find(' '));
        EXPECT_NE(help.find(first, help.find("  " + form + " ")), std::string::npos) << form;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

// The limits are written out in the usage a person reads; they must be the ones the runner holds.
TEST(ScriptCommands, TheUsageStatesTheLimitsTheRunnerHolds) {
    // An unknown name gives an empty usage, in which no limit is found, so renaming a command
    // fails the test. With several forms, the first one's usage counts.
    auto usage = [](const std::string& name) {
        for (const auto& c : ScriptRunner::Commands())
            if (name == c.name) return std::string(c.usage);
        return std::string();
    };
    EXPECT_NE(usage("wait").find(std::to_string(static_cast<long long>(ScriptRunner::kMaxWaitSeconds))),
              std::string::npos);
    EXPECT_NE(usage("frames").find(std::to_string(ScriptRunner::kMaxFrames)), std::string::npos);
    EXPECT_NE(usage("drag").find(std::to_string(static_cast<long long>(ScriptRunner::kMaxDrag))), std::string::npos);
    // Both limits are the same stretch of time at 60 frames a second: 259200 seconds are 15552000
    // frames.
    EXPECT_EQ(ScriptRunner::kMaxFrames, static_cast<long long>(ScriptRunner::kMaxWaitSeconds) * 60);
}

TEST(ScriptCommands, EachNameHasOneActionAndOneRuleAfterQuit) {
    std::set<std::string> seen;
    const ScriptRunner::Command* first = nullptr;
    for (const auto& c : ScriptRunner::Commands()) {
        // A new name opens a group. For entries A, B, A the third finds its name already in the
        // set, which is how forms that were pulled apart show up.
        if (!first || std::string(first->name) != c.name) {
            EXPECT_TRUE(seen.insert(c.name).second) << c.name << ": its forms are not next to each other";
            first = &c;
            continue;
        }
        EXPECT_TRUE(first->action == c.action) << c.name;
        EXPECT_EQ(first->afterQuit, c.afterQuit) << c.name;
    }
}

}  // namespace
