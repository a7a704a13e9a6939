// A save folder that refuses changes or a full disk: the write fails with the reason, and every
// file the player had stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SaveStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The name becomes both the test suffix and part of the directory name, so it must be unique and
// hold only characters googletest accepts; reason is compared in full with error.reason().
struct Fault {
    const char* name;
    SaveFault fault;
    const char* reason;
};
const Fault kFaults[] = {
    {"ReadOnly", SaveFault::ReadOnly, "Read-only file system"},
    {"DiskFull", SaveFault::DiskFull, "No space left on device"},
};

// googletest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Fault& f, std::ostream* out) {
    *out << f.name;
}

class SaveStoreFault : public ::testing::TestWithParam<Fault> {
protected:
    // Two writes are needed: the second turns the file holding "one" into the backup, so the save
    // and the backup both exist, with different contents, before a fault is set.
    void SetUp() override {
        Log::SetEcho(false);
        dir_ = fs::temp_directory_path() /
               ("brontavo-fault-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        SaveStore first(dir_);
        first.SetString("credits", "one");
        first.Write();
        first.SetString("credits", "two");
        first.Write();
        saved_ = Slurp(first.FilePath());
        backup_ = Slurp(first.BackupPath());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string saved_, backup_;
};

TEST_P(SaveStoreFault, AWriteFailsWithItsReasonAndKeepsTheSaveAndTheBackup) {
    SaveStore store(dir_);
    store.Read();
    // Set after Read(), so loading meets no fault and only the write does.
    store.SetFault(GetParam().fault);
    store.SetString("credits", "three");
    try {
        store.Write();
        ADD_FAILURE() << "the write went through";
    } catch (const SaveStoreError& error) {
        EXPECT_EQ(error.reason(), GetParam().reason);
        EXPECT_NE(std::string(error.what()).find(dir_.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(Slurp(store.FilePath()), saved_);
    EXPECT_EQ(Slurp(store.BackupPath()), backup_);
    // Exactly these two names: a temporary file left behind by the failed write would show up
    // here.
    EXPECT_EQ(Files(dir_), (std::vector<std::string>{"SaveFile.json", "SaveFile.json.bak"}));

    store.SetFault(SaveFault::None);  // the disk has room again: the next save goes through
    store.Write();
    SaveStore check(dir_);
    check.Read();
    EXPECT_EQ(check.GetString("credits"), "three");
}

// The generator replaces the default index suffix, so a failing case reads as ReadOnly or DiskFull
// rather than 0 or 1.
INSTANTIATE_TEST_SUITE_P(Faults, SaveStoreFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveStoreFaultQuarantine, AFileThatCannotBeMovedStaysInPlace) {
    Log::SetEcho(false);
    const fs::path dir =
        fs::temp_directory_path() / ("brontavo-fault-quarantine-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the text has reached the file
    // before Read() opens it.
    std::ofstream(dir / "SaveFile.json") << "{damaged";
    SaveStore store(dir);
    EXPECT_THROW(store.Read(), SaveStoreError);
    store.SetFault(SaveFault::ReadOnly);
    try {
        (void)store.Quarantine();
        ADD_FAILURE() << "the damaged file was moved";
    } catch (const SaveStoreError& error) {
        EXPECT_EQ(error.reason(), "Read-only file system");
    }
    EXPECT_THROW(store.Write(), SaveStoreError);
    EXPECT_EQ(Slurp(dir / "SaveFile.json"), "{damaged");
    // A failed move must leave no second name behind, such as a partial copy under a quarantine
    // name.
    EXPECT_EQ(Files(dir), std::vector<std::string>{"SaveFile.json"});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
