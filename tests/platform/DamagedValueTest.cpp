// A save holding a value no play could make is a damaged save, at the game's start as a player
// meets it: the damaged-save screen opens, the file is kept aside, and the game the player gets
// is one the next start loads again (nothing written back that the next start refuses).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../CaseName.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One way to spoil a save: the top-level key to overwrite and the typed entry to put there. The
// name labels the test case.
struct Damage {
    const char* name;
    const char* key;
    json entry;
};

// Amounts are stored as text in exponent form, which can hold exponents far beyond the range of a
// double.
json Amount(const char* text) { return {{"type", "string"}, {"value", text}}; }
// Counters are stored as JSON numbers, so 2147483647 arrives as an integer and not as text.
json Int(std::int64_t value) { return {{"type", "int"}, {"value", value}}; }

// Each row is well-formed JSON with a plausible type, so it is the value that has to be refused,
// not the syntax. The rows cover huge exponents, fractions in currencies that are counted whole, a
// tiny positive amount, and counts past a limit.
const Damage kDamages[] = {
    {"credits at the end of the exponent range", "value_Credits", Amount("1e+9223372036854775807")},
    {"idle credits at the end of the exponent range", "value_CreditsIdle", Amount("1e+9223372036854775807")},
    {"munition at the end of the exponent range", "value_Munition", Amount("1e+9223372036854775807")},
    {"premium at the end of the exponent range", "value_Premium", Amount("1e+9223372036854775807")},
    {"munition 1e300", "value_Munition", Amount("1e+300")},
    {"fractional munition", "value_Munition", Amount("2.5e+0")},
    {"fractional premium", "value_Premium", Amount("2.5e+0")},
    {"premium 1e-300", "value_Premium", Amount("1e-300")},
    {"premium rewarded past its cap", "videoController",
     {{"type", "intMap"}, {"value", {{"videoCount", 30}, {"premiumRewarded", 4}}}}},
    {"a fight past the campaign", "fightManager", Int(32)},
    {"a fight index at 2^31-1", "fightManager", Int(2147483647)},
};

class DamagedValue : public ::testing::TestWithParam<Damage> {
protected:
    // The game reads its save from the inner folder. The script and captured output stay outside
    // it, so they are not among the files the test looks through there.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brontavo-damaged-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the game's exit code, or -1 if it did not exit normally. Each call overwrites the
    // script and the output of the one before, so Output always belongs to the latest run.
    int Play(const std::string& script) const {
        std::ofstream(dir / "play.script") << script;
        const std::string command = "'" + std::string(BRONTAVO_BINARY) + "' --headless --now 1767225600 --script '" +
                                    (dir / "play.script").string() + "' --save-dir '" + (dir / "save").string() +
                                    "' > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_P(DamagedValue, OpensTheDamagedSaveScreenAndTheNextStartLoadsCleanly) {
    // Starts from a save with real content, so that the one replaced entry is the only thing wrong
    // with it.
    json save = json::parse(std::ifstream(fs::path(BRONTAVO_TEST_DIR) / "e2e" / "welcomeback.save.json"));
    save[GetParam().key] = GetParam().entry;
    std::ofstream(dir / "save" / "SaveFile.json") << save.dump(1);

    // A script whose expectation fails must give a nonzero exit, so 0 means the screen was open.
    // Fatal, since the later checks build on this first start.
    ASSERT_EQ(Play("wait 0.5\nexpect SaveProblem visible\nquit\n"), 0) << Output();
    int kept = 0;
    // rfind with position 0 matches only at the start of the name, and each match adds 1. Exactly
    // one copy must have been set aside: none would mean the player's file was lost.
    for (const auto& entry : fs::directory_iterator(dir / "save"))
        kept += entry.path().filename().string().rfind("SaveFile.json.broken-", 0) == 0;
    EXPECT_EQ(kept, 1);
    // The same folder is used again without repair, so this start loads whatever the first one
    // left behind.
    EXPECT_EQ(Play("wait 0.5\nexpect SaveProblem hidden\nquit\n"), 0) << Output();
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedValue, ::testing::ValuesIn(kDamages), brontavo::test::CaseName{});

}  // namespace
