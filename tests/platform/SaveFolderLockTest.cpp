// Two games on one save folder: the second start is refused while the first runs, and the
// folder is free again once the first has ended, whether it quit or was killed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildGame.h"
#include "engine/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using brontavo::test::ChildGame;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome RunGame(const std::string& args) {
    Outcome run;
    FILE* pipe = popen(("'" + std::string(BRONTAVO_BINARY) + "' " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brontavo-lock-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        std::ofstream(dir / "quit.script") << "wait 1\nquit\n";
        ASSERT_EQ(::mkfifo((dir / "first.script").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The first game reads its script from a pipe the test writes, so it runs (holding the
    // folder) until the test closes the pipe.
    std::unique_ptr<ChildGame> StartFirst() {
        auto game = std::make_unique<ChildGame>(
            std::vector<std::string>{"--headless", "--script", (dir / "first.script").string(), "--save-dir",
                                     (dir / "save").string(), "--now", "1767225600"},
            dir / "first.err");
        script = ::open((dir / "first.script").c_str(), O_WRONLY);
        Say("wait 1\nprint value Premium\n");
        while (game->Output().find("Premium") == std::string::npos && game->ReadSome(std::chrono::seconds(30))) {
        }
        return game;
    }
    void Say(const std::string& lines) const { (void)!::write(script, lines.data(), lines.size()); }
    std::string Second(const std::string& what) const {
        const std::string save = " --save-dir '" + (dir / "save").string() + "'";
        if (what == "import") return "--import-save '" + (dir / "export.txt").string() + "'" + save;
        return "--headless --now 1767225700 --script '" + (dir / "quit.script").string() + "'" + save;
    }

    fs::path dir;
    int script = -1;
};

TEST_F(SaveFolderLockTest, ASecondGameOnTheFolderIsRefusedWhileTheFirstRuns) {
    auto first = StartFirst();
    ASSERT_NE(first->Output().find("Premium"), std::string::npos) << brontavo::test::Slurp(dir / "first.err");
    // An export text for the import (exporting only reads, so it may run beside the game).
    std::ofstream(dir / "save" / "SaveFile.json") << "{}";
    ASSERT_EQ(RunGame("--export-save '" + (dir / "export.txt").string() + "' --save-dir '" +
                      (dir / "save").string() + "'")
                  .status,
              0);
    for (const char* what : {"script", "import"}) {
        SCOPED_TRACE(what);
        const Outcome second = RunGame(Second(what));
        EXPECT_EQ(second.status, 1) << second.output;
        EXPECT_NE(second.output.find("brontavo: Brontavo is already running with the save folder " +
                                     (dir / "save").string()),
                  std::string::npos)
            << second.output;
    }
    Say("quit\n");
    ::close(script);
    first->Drain();
    const int status = first->Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << brontavo::test::Slurp(dir / "first.err");
    // The first game's quit saved, and the folder is free again.
    const Outcome after = RunGame(Second("script"));
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST_F(SaveFolderLockTest, AKilledGameLeavesTheFolderFreeAndItsTemporaryFilesAreCleared) {
    auto first = StartFirst();
    ASSERT_NE(first->Output().find("Premium"), std::string::npos) << brontavo::test::Slurp(dir / "first.err");
    first->Signal(SIGKILL);
    (void)first->Wait();
    ::close(script);
    // A write cut off by a kill, of this version and of an earlier one.
    for (const char* name : {"SaveFile.json.tmp-99999", "SaveFile.json.tmp", "StorePending.json.tmp-4"})
        std::ofstream(dir / "save" / name) << "{\"cut";
    const Outcome next = RunGame(Second("script"));
    EXPECT_EQ(next.status, 0) << next.output;
    for (const auto& entry : fs::directory_iterator(dir / "save")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(engine::SaveStore::IsTemporaryOf(name, "SaveFile.json") ||
                     engine::SaveStore::IsTemporaryOf(name, "StorePending.json"))
            << name;
    }
}

}  // namespace
