/*
 * Tests the store that keeps typed values in memory and writes them to a JSON file. Set and Get
 * work on the cache only; Read and Write move all of it from and to disk, with the previous file
 * kept as a backup. An unreadable file blocks writing until a good read, a read of the backup or a
 * quarantine, and is moved aside rather than lost. Each Store() call gives a new cache over the
 * same folder, so a second one sees only what reached the disk. The last part kills real writer
 * processes and limits file size to show that a cut-off write leaves a whole save.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using IntMap = SaveStore::IntMap;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes past the store, to plant files it did not make. It creates no folder, so callers make
// dir_ first.
void Spit(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Whether a write of the save, by any process, was cut off in the folder.
bool HasTemporary(const fs::path& dir) {
    // The iterator throws if the folder does not exist, so this is for use after a first write.
    for (const auto& entry : fs::directory_iterator(dir))
        if (SaveStore::IsTemporaryOf(entry.path().filename().string(), "SaveFile.json")) return true;
    return false;
}

// Each test gets its own save directory, removed afterwards, and a quiet log it can read back.
class SaveStoreTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs and tests that go on side by side out of each
    // other's folder. Remains of an earlier run with the same name are removed first.
    SaveStoreTest()
        : dir_(fs::temp_directory_path() /
               fmt::format("brontavo-savestore-{}-{}", ::getpid(),
                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        Log::Clear();
        Log::SetEcho(false);
    }
    ~SaveStoreTest() override {
        Log::SetEcho(true);
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The new store has an empty cache and has not read the file; a test that needs the saved
    // values calls Read() itself.
    [[nodiscard]] SaveStore Store() const { return SaveStore(dir_); }

    // A save file on disk holding only "credits" = text, written through the store.
    void WriteCredits(std::string_view text) const {
        // Writes without reading first. Called twice, it leaves the second text in the save and
        // the first in the backup.
        SaveStore store = Store();
        store.SetString("credits", std::string(text));
        store.Write();
    }

    [[nodiscard]] std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted before tests compare them.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// A key new, holding a longer or a shorter string, or a value of another type: each ends up
// holding exactly the assigned text, in memory and through the file.
TEST_F(SaveStoreTest, AssignedStringsReplaceWhatTheKeyHeld) {
    SaveStore writer = Store();
    writer.SetString("longer", "1e+0");
    writer.SetString("shorter", "-9.87654321012345e+123456");
    writer.SetInt("wasInt", 7);
    writer.AssignString("new", "2.5e+3");
    writer.AssignString("longer", "-1.23456789012345e+60");
    writer.AssignString("shorter", "3e+1");
    writer.AssignString("wasInt", "4.5e+2");
    // Each key started in a different state: absent, shorter than the new text, longer than it,
    // and holding an int. The longer one would show leftover characters at its end if only part of
    // it were overwritten.
    const std::pair<const char*, const char*> expected[] = {
        {"new", "2.5e+3"}, {"longer", "-1.23456789012345e+60"}, {"shorter", "3e+1"}, {"wasInt", "4.5e+2"}};
    for (const auto& [key, text] : expected) EXPECT_EQ(writer.GetString(key), text) << key;
    writer.Write();
    SaveStore reader = Store();
    reader.Read();
    for (const auto& [key, text] : expected) EXPECT_EQ(reader.GetString(key), text) << key;
}

TEST_F(SaveStoreTest, RoundTripsEveryTypeThroughTheFile) {
    // The buyTime lies beyond 32 bits, so values nested in a map are tested for width as well.
    const IntMap docked{{"ship", 3}, {"level", 12}, {"port", 2}, {"buyTime", 4'102'444'800}};
    SaveStore writer = Store();
    writer.SetString("value_Credits", "1.5e+3");
    writer.SetString("empty", "");
    writer.SetString("quoted", "say \"ahoy\"\\ \n harbour \xE2\x9A\x93");
    writer.SetBool("bool_Music", true);
    writer.SetBool("bool_Sound", false);
    // The two ends of the 64-bit range cannot both pass through a double unchanged, so these catch
    // a detour through floating point.
    writer.SetInt("lowest", std::numeric_limits<std::int64_t>::min());
    writer.SetInt("highest", std::numeric_limits<std::int64_t>::max());
    writer.SetInt("after2038", 2'147'483'648);
    writer.SetIntArray("portController", {1, 4, -7});
    writer.SetIntArray("noDocks", {});
    writer.SetIntMap("ship_3", {{"found", 1}, {"shipCardsCount", 40}});
    writer.SetBoolMap("building_Lighthouse", {{"canBuy", true}, {"bought", false}});
    writer.SetIntMapArray("shipUserController", {docked, {{"ship", 1}}, {}});
    writer.Write();

    SaveStore reader = Store();
    reader.Read();
    EXPECT_EQ(reader.GetString("value_Credits"), "1.5e+3");
    // A stored empty string is a value: the fallback is for missing keys only. The empty noDocks
    // array below is held to the same rule.
    EXPECT_EQ(reader.GetString("empty", "fallback"), "");
    EXPECT_EQ(reader.GetString("quoted"), "say \"ahoy\"\\ \n harbour \xE2\x9A\x93");
    EXPECT_TRUE(reader.GetBool("bool_Music", false));
    EXPECT_FALSE(reader.GetBool("bool_Sound", true));
    EXPECT_EQ(reader.GetInt("lowest"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.GetInt("highest"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(reader.GetInt("after2038"), 2'147'483'648);
    EXPECT_EQ(reader.GetIntArray("portController"), (SaveStore::IntArray{1, 4, -7}));
    EXPECT_EQ(reader.GetIntArray("noDocks", {9}), SaveStore::IntArray{});
    EXPECT_EQ(reader.GetIntMap("ship_3"), (IntMap{{"found", 1}, {"shipCardsCount", 40}}));
    EXPECT_EQ(reader.GetBoolMap("building_Lighthouse"),
              (SaveStore::BoolMap{{"canBuy", true}, {"bought", false}}));
    EXPECT_EQ(reader.GetIntMapArray("shipUserController"),
              (SaveStore::IntMapArray{docked, {{"ship", 1}}, {}}));
    // Reading each key with its own type must not leave a complaint about a save key in the log.
    EXPECT_FALSE(Log::Contains("save key"));
}

TEST_F(SaveStoreTest, RecordsTheTypeOfEachEntryInTheFile) {
    SaveStore store = Store();
    store.SetString("value_Credits", "1.5e+3");
    store.SetIntMapArray("fleet", {{{"ship", 2}}});
    store.Write();

    // Compared as parsed JSON, so spacing and key order in the file do not matter while the type
    // names do.
    const auto file = nlohmann::json::parse(Slurp(store.FilePath()));
    EXPECT_EQ(file["value_Credits"], (nlohmann::json{{"type", "string"}, {"value", "1.5e+3"}}));
    EXPECT_EQ(file["fleet"], nlohmann::json::parse(R"({"type":"intMapArray","value":[{"ship":2}]})"));
}

TEST_F(SaveStoreTest, MissingFileAndMissingKeysGiveTheDefaults) {
    SaveStore store = Store();
    // Read() replaces the cache even when there is no file, so a key set before it must be gone. A
    // missing file is a new game and not an error.
    store.SetInt("stale", 5);
    store.Read();  // no file yet: a new game

    EXPECT_FALSE(store.HasKey("stale"));
    EXPECT_EQ(store.GetString("value_Credits", "0"), "0");
    EXPECT_TRUE(store.GetBool("bool_Music", true));
    EXPECT_EQ(store.GetInt("fightManager", 1), 1);
    EXPECT_EQ(store.GetIntArray("portController", {1}), SaveStore::IntArray{1});
    EXPECT_EQ(store.GetIntMap("ship_1"), IntMap{});
    EXPECT_EQ(store.GetBoolMap("building_Crane", {{"bought", true}}), (SaveStore::BoolMap{{"bought", true}}));
    EXPECT_EQ(store.GetIntMapArray("shipUserController"), SaveStore::IntMapArray{});
}

TEST_F(SaveStoreTest, SetReplacesValueAndTypeAndClearEmptiesTheCache) {
    SaveStore store = Store();
    store.SetInt("tutorial", 3);
    store.SetInt("tutorial", 4);
    EXPECT_EQ(store.GetInt("tutorial"), 4);
    // The key changes from int to string here; without replacing the type as well, the GetString
    // below would throw.
    store.SetString("tutorial", "done");
    EXPECT_EQ(store.GetString("tutorial"), "done");
    EXPECT_TRUE(store.HasKey("tutorial"));
    store.Clear();
    EXPECT_FALSE(store.HasKey("tutorial"));
}

// Every getter against a key that holds another type, after a trip through the file.
TEST_F(SaveStoreTest, WrongTypeReadThrowsNamingKeyAndTypes) {
    // Two keys are enough: asInt is read as each other type in the table, and asBool covers
    // GetInt.
    SaveStore writer = Store();
    writer.SetInt("asInt", 1);
    writer.SetBool("asBool", true);
    writer.Write();
    SaveStore store = Store();
    store.Read();

    struct Case {
        const char* requested;
        std::function<void(const SaveStore&)> read;
    };
    // Several of these pass a default. It must not hide the mismatch, since a default stands for a
    // missing key, not for one of the wrong type.
    const std::vector<Case> cases = {
        {"string", [](const SaveStore& s) { (void)s.GetString("asInt", "d"); }},
        {"bool", [](const SaveStore& s) { (void)s.GetBool("asInt", false); }},
        {"intArray", [](const SaveStore& s) { (void)s.GetIntArray("asInt", {7}); }},
        {"intMap", [](const SaveStore& s) { (void)s.GetIntMap("asInt", {{"k", 7}}); }},
        {"boolMap", [](const SaveStore& s) { (void)s.GetBoolMap("asInt"); }},
        {"intMapArray", [](const SaveStore& s) { (void)s.GetIntMapArray("asInt"); }},
    };
    // Turns a missing exception into the text "no error", so the comparison fails with a readable
    // message instead of passing unnoticed.
    auto message = [](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message([&] { c.read(store); }),
                  fmt::format("save key 'asInt' is stored as int, read as {}", c.requested));
    }
    // A bool is not an int even though JSON tools would happily turn true into 1.
    EXPECT_EQ(message([&] { (void)store.GetInt("asBool", -1); }), "save key 'asBool' is stored as bool, read as int");
    // The right type and a missing key still read as ever.
    EXPECT_EQ(store.GetInt("asInt", -1), 1);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
}

// A file the store must refuse, with a part of the message that says why.
struct BadFile {
    const char* what;
    const char* contents;
    const char* messagePart;
};

// The cases go from the outside in: broken JSON, a wrong top level, a malformed entry, then a
// value that does not fit its type. 9223372036854775808 is one past the largest 64-bit int and is
// still parsed as unsigned, so the message can quote it; the negative one is too small for an
// integer and arrives as a double, hence "-9.22". The long string checks that quoted values are
// cut short.
const BadFile kBadFiles[] = {
    {"empty file", "", "is not valid JSON"},
    {"truncated", R"({"credits": {"type": "string", "val)", "is not valid JSON"},
    {"a number past a double's range", R"({"credits": {"type": "double", "value": 17672E22000}})",
     "is not valid JSON"},
    {"not an object", R"([1, 2, 3])", "must hold an object of typed entries, found array"},
    {"untyped entry", R"({"credits": 5})", "entry 'credits': expected a typed entry"},
    {"no value", R"({"credits": {"type": "int"}})", "entry 'credits': missing its \"value\""},
    {"no type", R"({"credits": {"value": 1}})", "entry 'credits': missing its \"type\" string"},
    {"unknown type", R"({"credits": {"type": "float", "value": 1.5}})",
     "entry 'credits': unknown type 'float'"},
    {"value of another type", R"({"credits": {"type": "int", "value": "12"}})",
     "expected an int, found \"12\""},
    {"int too large", R"({"credits": {"type": "int", "value": 9223372036854775808}})",
     "9223372036854775808 does not fit a 64-bit int"},
    {"int too small", R"({"credits": {"type": "int", "value": -9223372036854775809}})",
     "expected an int, found -9.22"},
    {"huge string as int", R"({"c": {"type": "int", "value": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}})",
     "expected an int, found \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
    {"container as string", R"({"c": {"type": "string", "value": [[1, 2], {"a": 3}]}})",
     "expected a string, found array"},
    {"fraction as int", R"({"credits": {"type": "int", "value": 1.5}})", "expected an int, found 1.5"},
    {"bad map value", R"({"b": {"type": "boolMap", "value": {"bought": 1}}})", "entry 'b': expected a bool"},
    {"bad array element", R"({"f": {"type": "intMapArray", "value": [{"ship": 1}, 2]}})",
     "expected an object"},
};

TEST_F(SaveStoreTest, UnreadableFileThrowsLeavesTheCacheEmptyAndIsNeverOverwritten) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        fs::create_directories(dir_);
        SaveStore store = Store();
        Spit(store.FilePath(), bad.contents);
        // Planted before the read to show that a failed Read() empties the cache and does not
        // leave old values that look loaded.
        store.SetString("credits", "from before");

        try {
            store.Read();
            ADD_FAILURE() << "Read() accepted the file";
        } catch (const SaveStoreError& error) {
            // The message must name the file as well as the reason.
            EXPECT_NE(std::string(error.what()).find(store.FilePath().string()), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(bad.messagePart), std::string::npos) << error.what();
        }
        EXPECT_FALSE(store.HasKey("credits"));

        // The store now holds good data, yet Write() must still refuse: the failed read is
        // remembered apart from the cache.
        store.SetString("credits", "new game");
        try {
            store.Write();
            ADD_FAILURE() << "Write() replaced an unreadable file";
        } catch (const SaveStoreError& error) {
            EXPECT_NE(std::string(error.what()).find("refusing to overwrite unreadable save"),
                      std::string::npos);
        }
        // The bad file is unchanged to the byte, and the listing below shows that the refused
        // write left no temporary file or backup.
        EXPECT_EQ(Slurp(store.FilePath()), bad.contents);
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"SaveFile.json"});
        // Every case starts in an empty folder, so nothing of the last one counts towards the
        // next.
        fs::remove_all(dir_);
    }
}

// A hostile file nests far deeper than any save; it is refused as unreadable (and so kept aside
// by the game) instead of exhausting the stack, and the message stays one short line.
TEST_F(SaveStoreTest, DeeplyNestedFileIsUnreadableWithAShortMessage) {
    struct Case {
        const char* what;
        std::size_t depth;
        const char* messagePart;
    };
    // The two objects around the brackets count too: 64 brackets make 66 levels and are refused,
    // while 60 make 62 and pass the depth check, to fail only because an array is not a string.
    const Case cases[] = {{"just past the limit", 64, "nests deeper than 64 levels"},
                          {"a hundred thousand levels", 100'000, "nests deeper than 64 levels"},
                          {"deep but allowed, in a string entry", 60, "expected a string, found array"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dir_);
        SaveStore store = Store();
        // Every bracket is closed again, so the text is valid JSON and depth alone can get it
        // refused.
        const std::string text = R"({"value_Credits": {"type": "string", "value": )" + std::string(c.depth, '[') +
                                 std::string(c.depth, ']') + "}}";
        Spit(store.FilePath(), text);
        try {
            store.Read();
            ADD_FAILURE() << "Read() accepted the file";
        } catch (const SaveStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
            // Guards against a message that quotes the nested value.
            EXPECT_LT(std::string(error.what()).size(), 300u);
        }
        EXPECT_TRUE(store.Quarantine());
        fs::remove_all(dir_);
    }
}

TEST_F(SaveStoreTest, SuccessfulReadLiftsTheRefusalToWrite) {
    fs::create_directories(dir_);
    SaveStore store = Store();
    Spit(store.FilePath(), "{broken");
    EXPECT_THROW(store.Read(), SaveStoreError);
    // The refusal comes from the failed read before it. Replacing the file on disk does not lift
    // it; the Read() that follows does.
    EXPECT_THROW(store.Write(), SaveStoreError);
    Spit(store.FilePath(), R"({"credits": {"type": "string", "value": "repaired"}})");

    store.Read();
    EXPECT_EQ(store.GetString("credits"), "repaired");
    store.SetString("credits", "saved");
    store.Write();
    SaveStore check = Store();
    check.Read();
    EXPECT_EQ(check.GetString("credits"), "saved");
}

TEST_F(SaveStoreTest, QuarantineMovesTheFileAsideUnderItsUtcTimeAndAllowsWriting) {
    // The fixed clock makes the name of the quarantined file predictable; the fraction of the
    // second does not appear in it.
    ManualWallClock clock(1'700'000'000.75);  // 2023-11-14 22:13:20 UTC
    ScopedWallClock useClock(clock);
    fs::create_directories(dir_);
    SaveStore store = Store();
    Spit(store.FilePath(), "{broken");
    EXPECT_THROW(store.Read(), SaveStoreError);

    EXPECT_TRUE(store.Quarantine());
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"SaveFile.json.broken-20231114-221320"});
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320"), "{broken");
    EXPECT_TRUE(Log::Contains("SaveFile.json.broken-20231114-221320"));

    // No second Read() is needed: moving the file away is enough to allow writing. The new save
    // then stands beside the old file.
    store.SetString("credits", "new game");
    store.Write();
    EXPECT_EQ(FilesInDir(),
              (std::vector<std::string>{"SaveFile.json", "SaveFile.json.broken-20231114-221320"}));
}

TEST_F(SaveStoreTest, QuarantineNeverReplacesAnEarlierQuarantinedFile) {
    // The clock stands still, so all three files ask for the same name and the later ones get -2
    // and -3.
    ManualWallClock clock(1'700'000'000.0);
    ScopedWallClock useClock(clock);
    fs::create_directories(dir_);
    SaveStore store = Store();
    for (const char* contents : {"first", "second", "third"}) {
        // Each quarantine moves the save away, so it has to be put back before the next.
        Spit(store.FilePath(), contents);
        EXPECT_TRUE(store.Quarantine());
    }
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320"), "first");
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320-2"), "second");
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320-3"), "third");
    EXPECT_FALSE(fs::exists(store.FilePath()));
}

TEST_F(SaveStoreTest, QuarantineWithoutAFileReturnsFalse) {
    SaveStore store = Store();
    // Asked first with no folder at all and then with an empty one; neither is an error and no
    // file is made.
    EXPECT_FALSE(store.Quarantine());
    fs::create_directories(dir_);
    EXPECT_FALSE(store.Quarantine());
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(SaveStoreTest, SecondWriteKeepsThePreviousFileAsBackup) {
    SaveStore store = Store();
    store.SetString("credits", "first");
    store.Write();
    // The first write has no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(store.BackupPath()));
    const std::string firstFile = Slurp(store.FilePath());

    store.SetString("credits", "second");
    store.Write();
    EXPECT_EQ(Slurp(store.BackupPath()), firstFile);
    store.SetString("credits", "third");
    store.Write();

    SaveStore reader = Store();
    reader.Read();
    EXPECT_EQ(reader.GetString("credits"), "third");
    reader.ReadBackup();
    // The backup is one write behind the save: after three writes it holds the second, and the
    // first is gone.
    EXPECT_EQ(reader.GetString("credits"), "second");
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"SaveFile.json", "SaveFile.json.bak"}));
    EXPECT_EQ(reader.BackupPath(), dir_ / "SaveFile.json.bak");
    EXPECT_EQ(reader.FilePath(), dir_ / "SaveFile.json");
}

TEST_F(SaveStoreTest, RecoversFromTheBackupAfterQuarantine) {
    WriteCredits("older");
    WriteCredits("newer");
    SaveStore store = Store();
    // Valid JSON this time, but the entry has no value. It counts as unreadable just like broken
    // syntax.
    Spit(store.FilePath(), R"({"credits": {"type": "string"}})");

    EXPECT_THROW(store.Read(), SaveStoreError);
    EXPECT_TRUE(store.Quarantine());
    store.ReadBackup();
    // The backup holds what the second WriteCredits replaced, so one save's progress is lost and
    // no more.
    EXPECT_EQ(store.GetString("credits"), "older");
    store.Write();

    SaveStore reader = Store();
    reader.Read();
    EXPECT_EQ(reader.GetString("credits"), "older");
    EXPECT_EQ(FilesInDir().size(), 3u);  // the save, its backup and the quarantined file
}

TEST_F(SaveStoreTest, WriteAfterReadingTheBackupKeepsTheUnreadableFileAside) {
    ManualWallClock clock(1'700'000'000.0);
    ScopedWallClock useClock(clock);
    WriteCredits("older");
    WriteCredits("newer");
    SaveStore store = Store();
    Spit(store.FilePath(), "{broken");
    EXPECT_THROW(store.Read(), SaveStoreError);

    // Reading the backup lifts the refusal although nobody called Quarantine(). The write then has
    // to move the broken file aside by itself instead of making it the new backup.
    store.ReadBackup();
    store.Write();

    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320"), "{broken");
    SaveStore reader = Store();
    reader.Read();
    EXPECT_EQ(reader.GetString("credits"), "older");
    reader.ReadBackup();  // the good backup was not replaced by the broken file
    EXPECT_EQ(reader.GetString("credits"), "older");
}

TEST_F(SaveStoreTest, WriteWithoutReadKeepsAnUnreadableFileAside) {
    ManualWallClock clock(1'700'000'000.0);
    ScopedWallClock useClock(clock);
    fs::create_directories(dir_);
    Spit(dir_ / "SaveFile.json", "not a save");

    // This store never reads, so it has no failed read to remember. Write() has to look at the
    // existing file itself before replacing it.
    WriteCredits("fresh");

    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.broken-20231114-221320"), "not a save");
    // An unreadable file must not become the backup, where it would take the place of a good one.
    EXPECT_FALSE(fs::exists(dir_ / "SaveFile.json.bak"));
}

TEST_F(SaveStoreTest, FailedReadBackupLeavesTheCacheEmpty) {
    fs::create_directories(dir_);
    SaveStore store = Store();
    // Valid JSON, but an array where an object is needed. The error must name the backup's path,
    // so it is not mistaken for a fault in the save.
    Spit(store.BackupPath(), "[]");
    store.SetInt("tutorial", 2);
    try {
        store.ReadBackup();
        ADD_FAILURE() << "ReadBackup() accepted the file";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find(store.BackupPath().string()), std::string::npos);
    }
    EXPECT_FALSE(store.HasKey("tutorial"));
}

TEST_F(SaveStoreTest, WriteCreatesTheDirectoryAndUsesTheGivenFileName) {
    // Two missing levels, so the store has to create parents as well. The file name is given here
    // instead of the default.
    SaveStore store(dir_ / "nested" / "deeper", "Slot2.json");
    store.SetInt("tutorial", 4);
    store.Write();
    EXPECT_EQ(store.FilePath(), dir_ / "nested" / "deeper" / "Slot2.json");
    SaveStore reader(dir_ / "nested" / "deeper", "Slot2.json");
    reader.Read();
    EXPECT_EQ(reader.GetInt("tutorial"), 4);
}

TEST_F(SaveStoreTest, FailedWriteNamesThePathAndKeepsTheExistingFile) {
    WriteCredits("kept");
    const std::string before = Slurp(dir_ / "SaveFile.json");
    // The suffix holds this process's id, so the test can work out the name the store will use and
    // block it with a folder.
    const fs::path temporary = dir_ / ("SaveFile.json" + SaveStore::TemporarySuffix());
    fs::create_directory(temporary);  // the temporary file cannot be created

    SaveStore store = Store();
    store.Read();
    store.SetString("credits", "lost");
    try {
        store.Write();
        ADD_FAILURE() << "Write() did not report the failure";
    } catch (const SaveStoreError& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("cannot write save {}: Is a directory", temporary.string()));
    }
    // The save is only replaced once the temporary file is complete, so a failure before that
    // leaves it byte for byte the same.
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json"), before);
}

TEST_F(SaveStoreTest, DirectoryThatCannotBeCreatedIsReported) {
    fs::create_directories(dir_);
    // A plain file where a parent folder should be makes creating the folder fail, whatever rights
    // the test runs with.
    Spit(dir_ / "occupied", "a file where the directory should be");
    SaveStore store(dir_ / "occupied" / "saves");
    store.SetInt("tutorial", 1);
    try {
        store.Write();
        ADD_FAILURE() << "Write() did not report the failure";
    } catch (const SaveStoreError& error) {
        // Looks only for the beginning of the path, so it matches whether the message names the
        // plain file or the folder below it.
        EXPECT_NE(
            std::string(error.what()).find("cannot create save directory " + (dir_ / "occupied").string()),
            std::string::npos)
            << error.what();
    }
}

// A state big enough that writing it takes a while, and in which every entry carries the
// generation that wrote it, so a mix of two writes is visible.
void FillGeneration(SaveStore& store, std::int32_t generation) {
    for (int i = 0; i < 150; ++i) {
        store.SetString(fmt::format("value_{}", i), fmt::format("{}.5e+{}", generation, i));
        store.SetIntMap(fmt::format("ship_{}", i), {{"found", generation}, {"shipCardsCount", i}});
    }
    // Round brackets give 5000 copies of the number; braces would make a list of two elements.
    // This array adds bulk, to make a write longer.
    store.SetIntArray("bulk", SaveStore::IntArray(5'000, generation));
    store.SetInt("generation", generation);
}

// The generation of a whole state, or -1 after reporting what is inconsistent.
std::int32_t WholeGeneration(const SaveStore& store) {
    // -1 stands for a missing key; real generations start at 1, so the two cannot be confused.
    const std::int32_t generation = store.GetInt("generation", -1);
    EXPECT_NE(generation, -1) << "no generation key";
    EXPECT_EQ(store.GetIntArray("bulk"), SaveStore::IntArray(5'000, generation));
    for (int i = 0; i < 150; ++i) {
        // Both entries of each index must carry the same generation. The first one that does not
        // ends the check, so a mixed save gives one report and not 150.
        if (store.GetString(fmt::format("value_{}", i)) != fmt::format("{}.5e+{}", generation, i) ||
            store.GetIntMap(fmt::format("ship_{}", i)) !=
                IntMap{{"found", generation}, {"shipCardsCount", i}}) {
            ADD_FAILURE() << "entry " << i << " does not belong to generation " << generation;
            return -1;
        }
    }
    return generation;
}

// A child process that reads the save, as the game does at start, then writes ever newer
// generations until it is killed. The destructor kills it too, so a failed assertion in the parent
// leaves no writer behind.
class Writer {
public:
    // Forks the writer and then blocks until it sends one byte, which it does after its first
    // Read(). Kills therefore land while it is saving and not while it is starting up.
    Writer(const fs::path& dir, std::int32_t from) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) WriteForever(dir, from, ready[1]);
        char byte = 0;
        started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // The object owns a process; a copy would kill and wait for the same id a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { (void)Kill(); }

    [[nodiscard]] bool Started() const { return started_; }
    // Kills the writer and reports whether it was still running, as it should be.
    [[nodiscard]] bool Kill() {
        // No process was started, or it has already been killed, as when the destructor runs after
        // a call to Kill().
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Waiting until the process is gone matters as much as the signal: only then is it certain
        // that nobody changes the folder while the test reads it.
        const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
        // Once reaped, the id may be given to another process, so it is forgotten and cannot be
        // signalled again.
        pid_ = -1;
        // A writer that ended by itself has an exit code and no signal, so this gives false for
        // it.
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    // Runs in the child and must not return, or the child would carry on with a copy of the test.
    // It leaves through _exit, which skips the exit handlers inherited from the parent. Code 2
    // means the ready byte could not be sent, 3 an exception, 0 that all generations were written.
    [[noreturn]] static void WriteForever(const fs::path& dir, std::int32_t from, int readyPipe) {
        try {
            SaveStore store(dir);
            store.Read();
            const char ready = 'r';
            if (::write(readyPipe, &ready, 1) != 1) ::_exit(2);
            // The upper bound is far more than one round needs; it keeps a forgotten writer from
            // running for ever.
            for (std::int32_t generation = from; generation < from + 100'000; ++generation) {
                FillGeneration(store, generation);
                store.Write();
            }
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }

    pid_t pid_ = -1;
    bool started_ = false;
};

// Names, inodes and sizes of the files in a directory: every step of a save changes it.
std::string Fingerprint(const fs::path& dir) {
    std::string print;
    // Files come and go while this lists them, so errors end the listing instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        struct stat info {};
        // A file may vanish between the listing and this call, and is then left out. The inode
        // tells a replaced file from the old one even when name and size are the same.
        if (::lstat(it->path().c_str(), &info) == 0)
            print += fmt::format("{}:{}:{};", it->path().filename().string(), info.st_ino, info.st_size);
    }
    return print;
}

// Waits until the directory has changed `steps` times as seen by polling, a way to land a kill
// at each step of a save rather than mostly at its first.
bool AwaitChanges(const fs::path& dir, int steps) {
    // One limit for the whole wait, not for each step. It is only looked at when a poll finds no
    // change, so steady progress is never cut off.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string before = Fingerprint(dir);
    while (steps > 0) {
        std::string now = Fingerprint(dir);
        if (now != before) {
            before = std::move(now);
            --steps;
        } else if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return true;
}

TEST_F(SaveStoreTest, KillDuringWriteAlwaysLeavesAWholeSave) {
    const auto start = std::chrono::steady_clock::now();
    {
        // A complete save of generation 1 has to exist first: the writers read it at their start,
        // and it sets the time scale for the kills.
        SaveStore first = Store();
        FillGeneration(first, 1);
        first.Write();
    }
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // A new seed for each run spreads the kill times wider over many runs; the trace prints it
    // when an assertion fails.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}, one save {} us", seed, saveTime.count()));
    std::mt19937 random(seed);
    // Kill times spread over a few saves of this machine and build...
    std::uniform_int_distribution<std::int64_t> anyTime(0, 3 * saveTime.count());
    // ...but encoding takes most of a save and the file operations only microseconds, so every
    // other round waits for one of the first changes on disk and strikes within 0 to 511 us of
    // it, most often within a few.
    std::uniform_int_distribution<int> strikeStep(1, 4);
    std::uniform_int_distribution<int> strikeScale(0, 9);
    // The scale is drawn first and then a time below it: scale 0 strikes at once, scale 3 within 7
    // us and scale 9 within 511 us. Each scale is equally likely, so short delays come up far more
    // often than in one even draw.
    const auto soonAfter = [&] {
        return std::uniform_int_distribution<std::int64_t>(0, (1 << strikeScale(random)) - 1)(random);
    };

    std::int32_t lastSeen = 1;
    int interruptedSaves = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        // Even rounds strike at a random time, odd ones just after a change on disk.
        const bool strikeTheFiles = round % 2 == 1;
        // Starts above the newest generation read so far, so numbers only rise and an older save
        // coming back would show.
        Writer writer(dir_, lastSeen + 1);
        ASSERT_TRUE(writer.Started());
        if (strikeTheFiles) {
            ASSERT_TRUE(AwaitChanges(dir_, strikeStep(random)));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(strikeTheFiles ? soonAfter() : anyTime(random)));
        // Must come before the read below, so that the folder is at rest.
        ASSERT_TRUE(writer.Kill()) << "the writer stopped by itself";
        // A leftover temporary file is the trace of a write that was cut off.
        if (strikeTheFiles && HasTemporary(dir_)) ++interruptedSaves;

        SaveStore reader = Store();
        ASSERT_NO_THROW(reader.Read());
        const std::int32_t generation = WholeGeneration(reader);
        // Equal is allowed: the kill may come before the writer's first save is in place, and then
        // the old one must still be there.
        ASSERT_GE(generation, lastSeen) << "went back to an older save";
        lastSeen = generation;
        // After an early kill there may be no backup yet. When there is one, it must be a whole
        // save too, of whichever generation.
        if (fs::exists(reader.BackupPath())) {
            ASSERT_NO_THROW(reader.ReadBackup());
            EXPECT_NE(WholeGeneration(reader), -1);
        }
    }
    // Without kills in the middle of a save, or without any save finishing, the loop proves nothing.
    EXPECT_GT(interruptedSaves, 0);
    EXPECT_GT(lastSeen, 1);
}

TEST_F(SaveStoreTest, RunningOutOfSpaceMidWriteKeepsTheExistingFile) {
    WriteCredits("kept");
    const std::string before = Slurp(dir_ / "SaveFile.json");

    // The file size limit makes write() fail part way like a full disk; it is set in a child so
    // the test process keeps its own limits.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Ignoring SIGXFSZ matters: by default the signal would end the child at the limit, while
    // ignored it lets write() fail with "File too large".
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The bulk array alone takes some 10000 bytes as JSON, so the write is sure to pass 4096
        // part way. Reading the small existing save is not affected.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveStore store(dir_);
        try {
            store.Read();
            FillGeneration(store, 7);
            store.Write();
        } catch (const SaveStoreError& error) {
            // A failed assertion in the child would not reach the parent, so the outcome travels
            // as the exit code. The message must name the temporary file, which shows that the
            // save itself was not being written to.
            const std::string what = error.what();
            ::_exit(what.find("SaveFile.json.tmp-") != std::string::npos &&
                            what.find(": File too large") != std::string::npos
                        ? 0
                        : 4);
        }
        ::_exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Asked first because an exit code only means something if the child exited and was not ended
    // by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: wrong message, 5: no error";
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json"), before);
    // A write that fails cleans up its temporary file, unlike one that is killed.
    EXPECT_FALSE(HasTemporary(dir_));
}

TEST_F(SaveStoreTest, ALinkToNothingIsAnUnreadableSaveNotAMissingOne) {
    fs::create_directories(dir_);
    // Opening such a link fails just as for a missing file, so without a check of its own it would
    // pass for a new game.
    fs::create_symlink(dir_ / "elsewhere" / "SaveFile.json", dir_ / "SaveFile.json");
    SaveStore store = Store();
    try {
        store.Read();
        ADD_FAILURE() << "a dangling link read as no save";
    } catch (const SaveStoreError& error) {
        EXPECT_NE(std::string(error.what()).find("it is a link to " + (dir_ / "elsewhere" / "SaveFile.json").string() +
                                                 ", which does not exist"),
                  std::string::npos)
            << error.what();
    }
    // Writes are refused until it is moved aside; the link itself is kept, not replaced.
    EXPECT_THROW(store.Write(), SaveStoreError);
    // is_symlink looks at the link itself, so it holds although the target does not exist.
    EXPECT_TRUE(fs::is_symlink(dir_ / "SaveFile.json"));
}

TEST_F(SaveStoreTest, AFolderInTheBackupsPlaceLeavesTheSaveWorkingWithoutABackup) {
    WriteCredits("first");
    fs::create_directory(dir_ / "SaveFile.json.bak");
    // With a file inside, the folder cannot be replaced by a rename or removed as an empty one.
    std::ofstream(dir_ / "SaveFile.json.bak" / "photo.png") << "mine";
    SaveStore store = Store();
    store.Read();
    store.SetString("credits", "second");
    // Failing to make the backup must not fail the save, and the file in the folder must survive,
    // as the last line checks.
    EXPECT_NO_THROW(store.Write());
    SaveStore reader = Store();
    reader.Read();
    EXPECT_EQ(reader.GetString("credits"), "second");
    EXPECT_EQ(Slurp(dir_ / "SaveFile.json.bak" / "photo.png"), "mine");
}

TEST(SaveStoreTemporaries, NamesCarryTheProcessAndAreRecognised) {
    EXPECT_EQ(SaveStore::TemporarySuffix(), ".tmp-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        bool temporary;
    };
    // After ".tmp-" only digits count, and at least one: "tmp-" and "tmp-12x" are refused. A bare
    // ".tmp" is accepted too, and so are the temporaries of the backup. Other saves and
    // quarantined files must not match, or they could be mistaken for leftovers.
    for (const Case& c : {Case{"SaveFile.json.tmp-123", true}, Case{"SaveFile.json.bak.tmp-9", true},
                          Case{"SaveFile.json.tmp", true}, Case{"SaveFile.json.bak.tmp", true},
                          Case{"SaveFile.json", false}, Case{"SaveFile.json.bak", false},
                          Case{"SaveFile.json.tmp-", false}, Case{"SaveFile.json.tmp-12x", false},
                          Case{"SaveFile.json.tmpfoo", false}, Case{"Other.json.tmp-1", false},
                          Case{"SaveFile.json.broken-20270101-000000", false}})
        EXPECT_EQ(SaveStore::IsTemporaryOf(c.name, "SaveFile.json"), c.temporary) << c.name;
}

}  // namespace
}  // namespace engine
