/*
 * Runs the built game as a separate process through the shell and judges it by its exit status and
 * its combined output. The fixture gives each test an empty scratch folder with a save folder in
 * it, and helpers that write a script and build a headless command line. The tests cover refused
 * input, version and help, carrying a save between folders by export and import, and the refusal
 * to export over the game's own files. Parser rules that need no process are left to the tests of
 * the options themselves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/App.h"
#include "platform/headless/ScriptRunner.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that no exit code was obtained: the pipe could not be opened, or the game
// did not exit normally, as after a signal. It cannot be mistaken for a real exit code, which runs
// from 0 to 255.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the built game with a command line, as a person types it in a shell.
Outcome RunGame(const std::string& args) {
    // Only the path of the binary is quoted here. The arguments reach the shell as they are, so
    // callers put quotes round paths that may hold spaces. The redirection at the end joins errors
    // to the output, since popen reads standard output alone.
    std::string command = std::string("'") + BRONTAVO_BINARY + "' " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads to the end before pclose waits, so a game that prints more than the pipe holds is not
    // left blocked on a write. Appending by count also keeps zero bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: the code may be taken out only after WIFEXITED
    // says there is one.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh folder for each test, removed afterwards even when a fatal assertion ends the test
// early.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brontavo-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        // A folder with a script's name, for the case where --script is pointed at something that
        // is not a file.
        fs::create_directories(dir / "folder.script");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, destroyed at the end of its statement, so the text is flushed and
    // closed before the game opens the file.
    std::string Script(const std::string& name, const std::string& text) {
        auto path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // The clock is fixed so that runs do not depend on the day they are made. Both paths are
    // quoted for the shell.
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
        {"--export-save " + (dir / "x.txt").string() + " --save-dir " + (dir / "nothing").string(),
         "brontavo: --export-save: there is no save in " + (dir / "nothing").string() + " (SaveFile.json is missing)"},
        {"--import-save " + (dir / "missing.txt").string(), "brontavo: --import-save: cannot read"},
        {"--import-save " + Script("cut.txt", "BRONTAVO1:eyJ2YWx1ZV9D\n") + " --save-dir " + (dir / "cut").string(),
         "brontavo: The text cannot be imported: it is truncated: the checksum at its end is missing. Nothing was "
         "changed."},
        {Headless(Script("frames.script", "frames 1e12\n")),
         "brontavo: frames.script: line 1: N must be a whole number from 0 to 15552000, got '1e12'"},
        // Endless input is refused before it fills memory.
        {Headless("/dev/zero"), "brontavo: zero: line 1: the line is longer than 65536 characters: this is no script"},
        {"--import-save /dev/zero --save-dir " + (dir / "zero").string(),
         "brontavo: --import-save: '/dev/zero' is larger than 64 MiB: no export text is"},
        {Headless(Script("nan.script", "expect mixer music nan\n")),
         "brontavo: nan.script: line 1: DECIBELS must be a finite number, got 'nan'"},
        {Headless(Script("full.script", "frames 1\nscreenshot /dev/full\n")),
         "brontavo: full.script: line 2: screenshot /dev/full: cannot write the PNG"},
    };
    for (const auto& c : cases) {
        Outcome run = RunGame(c.args);
        // Exactly 1 is required: a crash gives -1 or a high code from the shell, and must not pass
        // for a refusal.
        EXPECT_EQ(run.status, 1) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(AppTest, VersionAndHelpPrintAndExitZero) {
    Outcome version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // regex_match must cover the whole output, so one extra line or a warning on standard error
    // fails it.
    EXPECT_TRUE(std::regex_match(version.output, std::regex("brontavo [0-9]+(\\.[0-9]+)+\n")))
        << version.output;
    Outcome help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    // The help must contain the script runner's own command list word for word, which keeps the
    // two from drifting apart.
    EXPECT_NE(help.output.find(platform::ScriptRunner::CommandHelp()), std::string::npos) << help.output;
}

TEST_F(AppTest, ExportAndImportCarryASaveFromOneFolderToAnother) {
    fs::create_directories(dir / "from");
    fs::copy_file(fs::path(BRONTAVO_TEST_DIR) / "e2e" / "welcomeback.save.json", dir / "from" / "SaveFile.json");
    const std::string text = (dir / "save.txt").string();
    Outcome exported = RunGame("--export-save '" + text + "' --save-dir '" + (dir / "from").string() + "'");
    // Fatal, because the rest of the test reads the file that this export writes.
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_NE(exported.output.find("exported " + (dir / "from" / "SaveFile.json").string() + " to " + text),
              std::string::npos)
        << exported.output;
    // Standard output gives the same text.
    Outcome printed = RunGame("--export-save - --save-dir '" + (dir / "from").string() + "'");
    // RunGame mixes in standard error, so equality also shows that nothing but the export text was
    // printed.
    EXPECT_EQ(printed.output, std::string(std::istreambuf_iterator<char>(std::ifstream(text).rdbuf()), {}));

    // The "to" folder does not exist before round 0, so the first import has to create it and has
    // nothing to replace. Only round 1 finds a save there, and only then may the message about the
    // kept one appear.
    for (int round = 0; round < 2; ++round) {
        Outcome imported = RunGame("--import-save '" + text + "' --save-dir '" + (dir / "to").string() + "'");
        ASSERT_EQ(imported.status, 0) << imported.output;
        // The second import replaces the first, which is kept.
        EXPECT_EQ(imported.output.find("The one it replaced is kept as SaveFile.json.before-import-") !=
                      std::string::npos,
                  round == 1)
            << imported.output;
    }
    // Compares parsed values, so spacing and the order of keys in the files do not matter.
    auto parsed = [](const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); };
    EXPECT_EQ(parsed(dir / "to" / "SaveFile.json"), parsed(dir / "from" / "SaveFile.json"));
}

TEST_F(AppTest, AnExportOntoTheGamesOwnFilesIsRefusedAndChangesNothing) {
    const fs::path save = dir / "save";
    fs::copy_file(fs::path(BRONTAVO_TEST_DIR) / "e2e" / "welcomeback.save.json", save / "SaveFile.json");
    fs::copy_file(save / "SaveFile.json", save / "SaveFile.json.bak");
    // A link outside the save folder that leads to the save: comparing path text alone would miss
    // it.
    fs::create_symlink(save / "SaveFile.json", dir / "link.txt");
    const std::string before = std::string(std::istreambuf_iterator<char>(std::ifstream(save / "SaveFile.json").rdbuf()), {});
    // StorePending.json does not exist yet, so the refusal cannot depend on the file being there.
    // The path through ".." names the save in another spelling.
    for (const fs::path& target : {save / "SaveFile.json", save / "SaveFile.json.bak", save / "StorePending.json",
                                  dir / "save" / ".." / "save" / "SaveFile.json", dir / "link.txt"}) {
        Outcome run = RunGame("--export-save '" + target.string() + "' --save-dir '" + save.string() + "'");
        EXPECT_EQ(run.status, 1) << target << "\n" << run.output;
        EXPECT_NE(run.output.find("is one of the game's own files in the save folder"), std::string::npos)
            << run.output;
    }
    // The exit status alone would not show a file that was overwritten before the refusal, so the
    // bytes are compared as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(save / "SaveFile.json").rdbuf()), {}), before);
    EXPECT_FALSE(fs::exists(save / "StorePending.json"));
    // Beside the save, under a name of its own, it is written.
    EXPECT_EQ(RunGame("--export-save '" + (save / "mine.txt").string() + "' --save-dir '" + save.string() + "'").status, 0);
}

}  // namespace
