/*
 * Exercises the path from asset files on disk to typed field values. The first half writes files
 * under a temporary root and checks which of them are loaded, in what order, and how a bad file is
 * reported. The second half reads fields through AssetReader from a JSON object in memory, and the
 * last test joins the two by reading a field of a loaded file. Much of it compares exact message
 * texts, so rewording an error means changing the tests as well.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/AssetReader.h"
#include "engine/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An asset root of its own for each test, removed afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    // The constructor can ask for the current test because gtest builds a new fixture object for
    // each test while that test is running. The process id keeps parallel runs out of each other's
    // folders.
    ResourcesTest()
        : root_(fs::temp_directory_path() /
                fmt::format("brontavo-resources-{}-{}", ::getpid(),
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ResourcesTest() override {
        // A destructor that throws ends the program, so the overload that reports through an error
        // code is used and a failed clean-up is ignored.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void Put(const fs::path& relative, std::string_view text) const {
        // Creates the parent folders first, since opening a file for writing does not. This also
        // lets a test make a folder with an asset's name by putting a file inside it.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // The message of the AssetError that `action` throws, or a failure when it throws none.
    static std::string ErrorOf(const std::function<void()>& action) {
        // Only AssetError is caught. Another exception type leaves this function and fails the
        // test, so a check through ErrorOf also proves the type of the error.
        try {
            action();
        } catch (const AssetError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no AssetError";
        return {};
    }

    fs::path root_;
};

TEST_F(ResourcesTest, LoadAllReadsEveryJsonFileInNumberOrder) {
    Put("Ships/Ship_10.json", R"({"speed": 10})");
    Put("Ships/Ship_2.json", R"({"speed": 2})");
    Put("Ships/Ship_1.json", R"({"speed": 1})");
    Put("Ships/notes.txt", "not an asset");
    Put("Ships/Ship_3.json/inner.json", "{}");  // a folder that looks like an asset
    // A file in a sibling folder, which must not show up when only Ships is loaded.
    Put("Fights/Fight_1.json", "{}");

    const auto ships = Resources(root_).LoadAll("Ships");

    ASSERT_EQ(ships.size(), 3u);
    const std::string names[] = {"Ship_1", "Ship_2", "Ship_10"};
    for (std::size_t i = 0; i < ships.size(); ++i) {
        EXPECT_EQ(ships[i].name, names[i]);
        EXPECT_EQ(ships[i].file, root_ / "Ships" / (names[i] + ".json"));
        // Dropping the five characters of "Ship_" leaves the number, and each file was written
        // with that number as its speed. "Ship_10" must therefore hold 10, which ties the content
        // to the right name.
        EXPECT_EQ(ships[i].data, (json{{"speed", std::stoi(names[i].substr(5))}}));
    }
}

TEST_F(ResourcesTest, MissingFolderGivesAnEmptyList) {
    // A missing folder and a missing root both mean that there are no assets, which is not an
    // error.
    EXPECT_TRUE(Resources(root_).LoadAll("Lootboxes").empty());
    EXPECT_TRUE(Resources(root_ / "no-such-root").LoadAll("Ships").empty());
}

TEST_F(ResourcesTest, FolderThatIsAFileIsReported) {
    // The path exists but is a file. Unlike a missing folder, this must not pass as an empty list.
    Put("Ships", "{}");
    EXPECT_EQ(ErrorOf([&] { (void)Resources(root_).LoadAll("Ships"); }),
              (root_ / "Ships").string() + ": expected a folder of assets");
}

TEST(Resources, NaturalLessComparesDigitRunsByValue) {
    struct Case {
        const char* left;
        const char* right;
        bool less;
    };
    // The first difference decides: "Port_10_1" comes after "Port_9_100" because 10 is greater
    // than 9, whatever follows. When one name is the beginning of the other, the shorter comes
    // first. Several pairs are listed in both directions, so a comparison that answers true both
    // ways is caught.
    const Case cases[] = {
        {"Ship_2", "Ship_10", true},
        {"Ship_10", "Ship_2", false},
        {"Ship_9", "Ship_9", false},
        {"Fight_1", "Ship_1", true},
        {"Ship", "Ship_1", true},
        {"Ship_1", "Ship", false},
        {"Port_2_10", "Port_2_9", false},
        {"Port_10_1", "Port_9_100", false},
        {"Ship_01", "Ship_1", true},  // equal by value: plain order decides, so the sort stays strict
        {"Ship_1", "Ship_01", false},
        {"Ship_007", "Ship_8", true},
        {"Ship_99999999999999999999", "Ship_100000000000000000000", true},  // longer than any int
        {"a1b", "a1c", true},
        {"2", "10", true},
        {"", "a", true},
        {"a", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resources::NaturalLess(c.left, c.right), c.less) << c.left << " < " << c.right;
}

TEST_F(ResourcesTest, MalformedFileNamesTheFileAndThePosition) {
    struct Case {
        const char* what;
        const char* text;
        const char* position;
    };
    // Columns count from 1 and point at the character that could not be accepted. In the third
    // line of the first case the closing brace is character 11. The truncated text has 11
    // characters, so its error is at column 12, one past the end.
    const Case cases[] = {
        {"missing value", "{\n  \"speed\": 1,\n  \"name\": }\n", "line 3, column 11"},
        {"trailing comma", "{\"speed\": 1,}", "line 1, column 13"},
        {"truncated", "{\"speed\": 1", "line 1, column 12"},
        {"empty", "", "line 1, column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round overwrites the same file, so the folder holds just the one broken asset.
        Put("Ships/Ship_4.json", c.text);
        const std::string message = ErrorOf([&] { (void)Resources(root_).LoadAll("Ships"); });
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the full path.
        EXPECT_EQ(
            message.rfind((root_ / "Ships" / "Ship_4.json").string() + ": invalid JSON: parse error at ", 0),
            0u)
            << message;
        EXPECT_NE(message.find(c.position), std::string::npos) << message;
    }
}

TEST_F(ResourcesTest, LoadFileReadsOnePathUnderTheRootAndAllowsComments) {
    Put("Layouts/TopBar.json", "{\n  // height in reference pixels\n  \"height\": 180\n}");
    EXPECT_EQ(Resources(root_).LoadFile("Layouts/TopBar.json"), (json{{"height", 180}}));
    // Asking for one particular file that does not exist is an error, in contrast to loading a
    // missing folder.
    EXPECT_EQ(ErrorOf([&] { (void)Resources(root_).LoadFile("Layouts/Missing.json"); }),
              (root_ / "Layouts" / "Missing.json").string() + ": cannot open the file");
}

// A small ship asset shared by the reader tests.
const json kShip = json::parse(R"({
    "name": "Sloop", "speed": 12, "cargo": 2.5, "big": 1e300, "huge": 4294967296,
    "fraction": 0.5, "premium": false, "tags": ["fast"],
    "reward": {"amount": 3, "kind": "coins"}
})");

TEST(AssetReader, ReadsRequiredFieldsOfEveryType) {
    // The path is only a label for messages here. The data comes from memory, and no such file is
    // created.
    const AssetReader ship(kShip, "Ships/Ship_1.json");
    EXPECT_EQ(ship.String("name"), "Sloop");
    EXPECT_EQ(ship.Int("speed"), 12);
    EXPECT_FLOAT_EQ(ship.Float("cargo"), 2.5f);
    EXPECT_FLOAT_EQ(ship.Float("speed"), 12.0f);  // a whole number is a fine float
    EXPECT_DOUBLE_EQ(ship.Double("big"), 1e300);
    EXPECT_FALSE(ship.Bool("premium"));
    EXPECT_EQ(ship.Child("reward").Int("amount"), 3);
    EXPECT_TRUE(ship.Has("tags"));
    EXPECT_FALSE(ship.Has("crew"));
}

TEST(AssetReader, ErrorsNameTheFileTheFieldAndTheProblem) {
    const AssetReader ship(kShip, "Ships/Ship_1.json");
    struct Case {
        // Holds the read as a function, so that it runs inside the try block below and not while
        // the table is being built.
        std::function<void()> read;
        const char* message;
    };
    // The numbers are chosen by range: 4294967296 is 2 to the power of 32 and too big for a 32-bit
    // int, and 1e300 fits a double but not a float, which ends near 3.4e38. A fraction such as 2.5
    // is refused, not cut to 2. Errors inside a child object give the dotted path from the top, as
    // in 'reward.kind'.
    const Case cases[] = {
        {[&] { (void)ship.Int("crew"); }, "field 'crew': missing"},
        {[&] { (void)ship.Int("name"); }, "field 'name': expected an int, found \"Sloop\""},
        {[&] { (void)ship.Int("cargo"); }, "field 'cargo': expected an int, found 2.5"},
        {[&] { (void)ship.Int("huge"); }, "field 'huge': 4294967296 does not fit an int"},
        {[&] { (void)ship.Float("big"); }, "field 'big': 1e+300 does not fit a float"},
        {[&] { (void)ship.Double("tags"); }, "field 'tags': expected a number, found an array"},
        {[&] { (void)ship.String("reward"); }, "field 'reward': expected a string, found an object"},
        {[&] { (void)ship.Bool("speed"); }, "field 'speed': expected true or false, found 12"},
        {[&] { (void)ship.Child("reward").Int("kind"); },
         "field 'reward.kind': expected an int, found \"coins\""},
        {[&] { (void)ship.Child("reward").String("title"); }, "field 'reward.title': missing"},
        {[&] { (void)ship.Child("name"); }, "field 'name': expected an object, found \"Sloop\""},
        {[&] { (void)ship.Child("cargoHold"); }, "field 'cargoHold': missing"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Ships/Ship_1.json: ") + c.message);
        }
    }
}

TEST(AssetReader, OptionalFieldsFallBackOnlyWhenMissing) {
    const AssetReader ship(kShip, "Ships/Ship_1.json");
    EXPECT_EQ(ship.Int("crew", 4), 4);
    EXPECT_FLOAT_EQ(ship.Float("draft", 1.5f), 1.5f);
    // The fallback differs from the stored value, so the result shows which one was used: 0.5 is
    // in the asset and wins over 9.0, just as 12 wins over 4 for the speed below.
    EXPECT_DOUBLE_EQ(ship.Double("fraction", 9.0), 0.5);
    EXPECT_EQ(ship.String("title", "none"), "none");
    EXPECT_TRUE(ship.Bool("rare", true));
    EXPECT_EQ(ship.Int("speed", 4), 12);

    // A present field of the wrong type is an authoring mistake, not a reason to use the default.
    EXPECT_THROW((void)ship.Int("name", 4), AssetError);
    EXPECT_THROW((void)ship.Bool("speed", true), AssetError);
    EXPECT_THROW((void)ship.String("speed", "x"), AssetError);
}

TEST(AssetReader, RejectsAnAssetThatIsNotAnObject) {
    const json list = json::array({1, 2});
    try {
        // The check belongs to the constructor, so the error comes before a field is read.
        const AssetReader reader(list, "Fights/Fight_3.json");
        ADD_FAILURE() << "accepted an array";
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Fights/Fight_3.json: expected an object at the top level, found an array");
    }
}

TEST_F(ResourcesTest, ReaderOverALoadedAssetNamesItsFile) {
    Put("Fights/Fight_2.json", R"({"enemies": "three"})");
    const auto fights = Resources(root_).LoadAll("Fights");
    ASSERT_EQ(fights.size(), 1u);
    // Built from the loaded asset alone, with no label passed, so the path in the message below
    // has to come from the asset's own file entry.
    const AssetReader fight(fights[0]);
    EXPECT_EQ(
        ErrorOf([&] { (void)fight.Int("enemies"); }),
        (root_ / "Fights" / "Fight_2.json").string() + ": field 'enemies': expected an int, found \"three\"");
}

}  // namespace
}  // namespace engine
