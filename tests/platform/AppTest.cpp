#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/App.h"
#include "platform/headless/ScriptRunner.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the built game with a command line, as a person types it in a shell.
Outcome RunGame(const std::string& args) {
    std::string command = std::string("'") + BRONTAVO_BINARY + "' " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brontavo-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        fs::create_directories(dir / "folder.script");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Script(const std::string& name, const std::string& text) {
        auto path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Headless(const std::string& script) {
        return "--headless --save-dir '" + (dir / "save").string() + "' --now 1767225600 --script '" +
               script + "'";
    }
    fs::path dir;
};

TEST_F(AppTest, BadCommandLinesAndScriptsExitOneWithAClearReason) {
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {Headless((dir / "folder.script").string()),
         "brontavo: --script '" + (dir / "folder.script").string() + "' is a folder, not a script file"},
        {Headless((dir / "missing.script").string()), "brontavo: cannot read script"},
        {"--seed 1e30", "brontavo: --seed expects a whole number from 0 to 18446744073709551615, got '1e30'"},
        {"--frames 1e30", "brontavo: --frames expects a whole number from 0 to 1892160000, got '1e30'"},
        {"--now -5", "brontavo: --now expects Unix seconds from 0 to 253402300799, got '-5'"},
        {Headless(Script("wait.script", "frames 1\nwait 1e9\n")),
         "brontavo: wait.script: line 2: SECONDS must be a number from 0 to 259200, got '1e9'"},
        {Headless(Script("frames.script", "frames 1e12\n")),
         "brontavo: frames.script: line 1: N must be a whole number from 0 to 15552000, got '1e12'"},
    };
    for (const auto& c : cases) {
        Outcome run = RunGame(c.args);
        EXPECT_EQ(run.status, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(AppTest, VersionAndHelpPrintAndExitZero) {
    Outcome version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.output, std::regex("brontavo [0-9]+(\\.[0-9]+)+\n")))
        << version.output;
    Outcome help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find(platform::ScriptRunner::CommandHelp()), std::string::npos) << help.output;
}

}  // namespace
