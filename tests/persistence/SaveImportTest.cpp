/*
 * Checks that a save can be exported as text and imported into another game without loss, and that
 * a bad text changes nothing. The real game runs in temporary folders: "a" holds a late game that
 * gives the text, and "b" a new game that takes it. A good import is judged by comparing the
 * game's state and the parsed save files of both sides. A refused one is made from the good text
 * by a single edit, and state, file and folder must stay as they were. One game exists at a time,
 * so whatever is compared must be copied out before the next launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "data/Ship.h"
#include "engine/Log.h"
#include "engine/TextCodec.h"
#include "engine/WallClock.h"
#include "engine/services/Clipboard.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "persistence/SaveController.h"
#include "persistence/SaveExport.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "scene/Game.h"
#include "services/TutorialController.h"
#include "../CaseName.h"

namespace {

namespace fs = std::filesystem;
using Scripts::Controller::SaveController;
using Scripts::Controller::SaveExport;

// Reads in binary, so comparisons are byte for byte. A file that cannot be opened gives an empty
// string and no error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real game in save folders of its own: the import is checked by the scene's own save table.
class SaveImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The process number keeps test processes that run side by side out of each other's
        // folders; what an earlier process with the same number left is removed first.
        root = fs::temp_directory_path() / ("brontavo-import-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override {
        // The game goes first, so that its folder is not removed while it is still in use.
        game.reset();
        fs::remove_all(root);
        engine::Log::SetEcho(true);
    }
    // Launches the game on `dir` and runs its first frame (the load).
    SaveController& Launch(const char* dir) {
        // The old game must be gone before the new one is built; the assignment alone would build
        // the new one first. References from an earlier Launch are dead from here on.
        game.reset();
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, root / dir});
        game->Frame(1.0f / 60);
        return *game->scene().FindObjectOfType<SaveController>();
    }
    // Every dock bought and holding a ship of its size, the richest wallet, a boost running, the
    // tutorial over, cards collected: a game far into play.
    void MakeLateGame() {
        // These belong to the running game, so a Launch has to come first.
        auto* ports = Scripts::Controller::PortController::Instance();
        auto* kinds = Scripts::Controller::ShipController::Instance();
        auto* fleet = Scripts::Controller::ShipUserController::Instance();
        int level = 20;
        for (auto* port : ports->ports) {
            if (!port->purchased()) port->SetPurchased(true);
            if (port->HasShip()) continue;
            auto* kind = kinds->BySize(port->GetSize()).front();
            // Loaded from the same kind of fields a save holds. The first ship gets level 33, the
            // next 46 and so on, each capped at its kind's maximum, while the counter itself keeps
            // growing.
            fleet->Create()->Load({{"ship", kind->Id()},
                                   {"level", std::min(level += 13, kind->maxLevel)},
                                   {"buyTime", 1},
                                   {"port", port->Id()},
                                   {"lastMapUpdate", 0}});
        }
        // Given no port, so the export also has a ship that lies in no dock.
        fleet->Create()->Load({{"ship", kinds->All().back()->Id()}, {"level", 7}, {"buyTime", 2}});
        // The count depends on the Id (3 cards for Id 1, 6 for Id 2), so counts swapped between
        // kinds would show.
        for (auto* kind : kinds->All()) kind->Load({{"found", 1}, {"shipCardsCount", kind->Id() * 3}});
        Value("Credits").Load("7.25e+87");
        Value("Premium").Load("1.234e+3");
        // 3400 s after the test clock's time, so the boost is still running when the save is
        // written.
        Scripts::Bonus::MoneyBoost::Instance()->Load(1'767'229'000);
        Scripts::Controller::TutorialController::Instance()->currentStep =
            Scripts::Controller::TutorialController::STEP_LAST;
    }
    Scripts::Objects::DoubleValue& Value(const char* name) {
        return game->assets().Get<Scripts::Objects::DoubleValue>(name);
    }
    // Compared as parsed JSON, so spacing and the order of entries do not matter.
    nlohmann::json SavedFile(const char* dir) { return nlohmann::json::parse(Slurp(root / dir / "SaveFile.json")); }
    // A late game written to folder "a" and its export text.
    std::string LateExport() {
        SaveController& save = Launch("a");
        MakeLateGame();
        // Writes the save file but leaves the scene alive, so the controller can still be asked
        // for its text.
        game->scene().SendQuit();
        return save.ExportText();
    }

    // Stands still unless a test moves it, so both games write the same times and their files can
    // be equal.
    engine::ManualWallClock clock{1'767'225'600};
    // Declared after the clock it refers to and before the game: members are destroyed in reverse
    // order, so the game goes first and the clock last.
    engine::ScopedWallClock useClock{clock};
    fs::path root;
    std::unique_ptr<scene::Game> game;
};

TEST_F(SaveImportTest, ExportThenImportRoundTripsALateGameExactly) {
    const std::string text = LateExport();
    const nlohmann::json stateBefore = game->State();
    const nlohmann::json fileBefore = SavedFile("a");
    ASSERT_EQ(text.rfind("BRONTAVO1:", 0), 0u);

    SaveController& other = Launch("b");  // a new game in another folder
    // If the new game already matched, the equality checked after the import would prove nothing.
    ASSERT_NE(game->State(), stateBefore);
    const auto result = other.Import(text, true);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(game->State(), stateBefore);
    // Makes the second game write its own file from memory, which shows that the import really
    // loaded the values and did not just copy the text to disk.
    game->scene().SendQuit();
    EXPECT_EQ(SavedFile("b"), fileBefore);
    EXPECT_EQ(nlohmann::json::parse(SaveExport::Unwrap(text)), fileBefore);
}

TEST_F(SaveImportTest, TheCommandLineImportWritesTheSaveWithoutLoadingIt) {
    const std::string text = LateExport();
    const nlohmann::json fileBefore = SavedFile("a");
    // As `--import-save` does it: the scene built, never run.
    game.reset();
    // Built directly and not through Launch, which would run the first frame and with it the load.
    game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, root / "b"});
    const auto result = game->scene().FindObjectOfType<SaveController>()->Import(text, false);
    ASSERT_TRUE(result.ok) << result.message;
    game.reset();  // the scene goes without a save of its own
    EXPECT_EQ(SavedFile("b"), fileBefore);
}

TEST_F(SaveImportTest, ImportKeepsTheSaveItReplaces) {
    const std::string text = LateExport();
    SaveController& other = Launch("b");
    // Puts a save file in the folder, so that the import has something to replace.
    game->scene().SendQuit();
    const std::string replaced = Slurp(root / "b" / "SaveFile.json");
    const auto result = other.Import(text, true);
    ASSERT_TRUE(result.ok) << result.message;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(root / "b"))
        if (entry.path().filename().string().rfind("SaveFile.json.before-import-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Slurp(kept.front()), replaced);
    EXPECT_NE(result.message.find(kept.front().filename().string()), std::string::npos) << result.message;
}

// Edits of an export text, made from the late game's.
struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the text to
    // edit comes in as the argument.
    std::string (*edit)(const std::string& text);
    // A part of the expected message, looked up anywhere in it.
    const char* reason;
};

// Wraps the changed save anew, so its checksum matches again and the import gets as far as
// checking the contents.
std::string Rewrapped(const std::string& text, void (*change)(nlohmann::json&)) {
    auto json = nlohmann::json::parse(SaveExport::Unwrap(text));
    change(json);
    return SaveExport::Wrap(json.dump());
}

// The first entries fail on the wrapping, the later ones on the save inside it. Positions in
// messages count from 1: the '*' put at index 30 is reported as character 31. The later version
// swaps just the ten characters of the prefix.
const Refusal kRefusals[] = {
    {"empty", [](const std::string&) { return std::string(" \n"); }, "the text is empty"},
    {"cut_in_the_middle", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "it is truncated: the checksum at its end is missing"},
    {"cut_in_the_checksum", [](const std::string& t) { return t.substr(0, t.size() - 3); },
     "it is truncated or damaged: its end"},
    {"cut_before_the_checksum",
     [](const std::string& t) { return t.substr(0, t.rfind(':') - 5) + t.substr(t.rfind(':')); },
     "it is truncated: its save text stops part-way"},
    {"one_letter_changed",
     [](const std::string& t) {
         // Index 40 lies behind the prefix, in the save text. One valid letter replaces another,
         // so length and alphabet stay right and the checksum has to catch it.
         std::string s = t;
         s[40] = s[40] == 'A' ? 'B' : 'A';
         return s;
     },
     "its checksum does not match"},
    {"checksum_changed",
     [](const std::string& t) {
         std::string s = t;
         s.back() = s.back() == '0' ? '1' : '0';
         return s;
     },
     "its checksum does not match"},
    {"foreign_character", [](const std::string& t) { return t.substr(0, 30) + "*" + t.substr(31); },
     "it is damaged: '*' at character 31 does not belong in it"},
    {"not_an_export", [](const std::string&) { return std::string("{\"value_Credits\": 1}"); },
     "it is not a save export (it does not start with BRONTAVO1:)"},
    {"later_version", [](const std::string& t) { return "BRONTAVO2:" + t.substr(10); },
     "it was made by a later version of the game (BRONTAVO2)"},
    {"not_json", [](const std::string&) { return SaveExport::Wrap("hello"); }, "it holds no save (save in the export is not valid JSON"},
    {"json_but_no_save", [](const std::string&) { return SaveExport::Wrap("{}"); },
     "it holds no save (no \"lastTimestamp\" entry)"},
    {"damaged_amount",
     [](const std::string& t) {
         return Rewrapped(t, [](nlohmann::json& j) { j["value_Credits"]["value"] = "lots"; });
     },
     "it holds a damaged value: save key 'value_Credits': 'lots' is not an amount"},
    {"unknown_ship_kind",
     [](const std::string& t) {
         return Rewrapped(t, [](nlohmann::json& j) { j["shipUserController"]["value"][0]["ship"] = 999; });
     },
     "it holds a damaged value: save key 'shipUserController' entry 0: no ship kind has Id 999"},
    {"wrong_type",
     [](const std::string& t) {
         // The text "3" would convert to a number, but the stored type has to match: the import
         // does not convert.
         return Rewrapped(t, [](nlohmann::json& j) { j["tutorial"] = {{"type", "string"}, {"value", "3"}}; });
     },
     "it holds a damaged value: save key 'tutorial' is stored as string, read as int"},
    // Checks a load makes of the entries themselves, which an import runs through the same reads.
    {"card_count_past_32_bits",
     [](const std::string& t) {
         return Rewrapped(t, [](nlohmann::json& j) {
             // 2147483648 is 2^31, one more than a signed 32-bit count can hold.
             j["ship_1"] = {{"type", "intMap"}, {"value", {{"found", 1}, {"shipCardsCount", 2147483648LL}}}};
         });
     },
     "it holds a damaged value: ship Ship_1: 2147483648 is no count of cards"},
    {"video_count_below_zero",
     [](const std::string& t) {
         return Rewrapped(t, [](nlohmann::json& j) {
             j["videoController"] = {{"type", "intMap"}, {"value", {{"videoCount", -1}}}};
         });
     },
     "it holds a damaged value: videoController.videoCount is -1, not a count from 0 to 2147483647"},
    {"bad_entry",
     [](const std::string& t) { return Rewrapped(t, [](nlohmann::json& j) { j["tutorial"] = 3; }); },
     "entry 'tutorial': expected a typed entry"},
};

// Adds the parameter to the fixture in a class of its own, so the plain tests above stay without
// one.
class SaveImportRefusalTest : public SaveImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveImportRefusalTest, IsRefusedWithItsReasonAndChangesNothing) {
    const std::string text = LateExport();
    SaveController& other = Launch("b");
    // Writes folder b's file, so there are bytes to compare after the refusal.
    game->scene().SendQuit();
    const std::string fileBefore = Slurp(root / "b" / "SaveFile.json");
    const nlohmann::json stateBefore = game->State();
    const auto result = other.Import(GetParam().edit(text), true);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("Nothing was changed."), std::string::npos) << result.message;
    EXPECT_EQ(game->State(), stateBefore);
    EXPECT_EQ(Slurp(root / "b" / "SaveFile.json"), fileBefore);
    // No copy of the old save may appear either: the text has to be refused before anything is put
    // aside.
    for (const auto& entry : fs::directory_iterator(root / "b"))
        EXPECT_EQ(entry.path().filename().string().find("before-import"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveImportRefusalTest, ::testing::ValuesIn(kRefusals), brontavo::test::CaseName{});

TEST_F(SaveImportTest, TheSettingsButtonsGoThroughTheClipboard) {
    SaveController& save = Launch("a");
    MakeLateGame();
    const nlohmann::json late = game->State();
    auto* transfer = Scripts::Controller::SaveTransfer::Instance();
    ASSERT_EQ(transfer, &save);
    const auto exported = transfer->ExportSave();
    ASSERT_TRUE(exported.ok) << exported.message;
    const std::string text = engine::Clipboard::Current().GetText();
    EXPECT_EQ(Slurp(root / "a" / SaveController::EXPORT_FILE), text + "\n");
    EXPECT_NE(exported.message.find(SaveController::EXPORT_FILE), std::string::npos) << exported.message;

    // Destroys the first game, so `transfer` and `save` must not be used any more and the instance
    // is asked for again below. The clipboard text outlives that game and is what the import
    // reads.
    SaveController& other = Launch("b");
    EXPECT_EQ(Scripts::Controller::SaveTransfer::Instance(), &other);
    const auto imported = Scripts::Controller::SaveTransfer::Instance()->ImportSave();
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(game->State(), late);

    // An empty clipboard is reported with a message of its own, unlike the blank text in the
    // table, which is handed to Import directly.
    engine::Clipboard::Current().SetText("");
    const auto empty = Scripts::Controller::SaveTransfer::Instance()->ImportSave();
    EXPECT_FALSE(empty.ok);
    EXPECT_NE(empty.message.find("the clipboard holds no text"), std::string::npos);
}

}  // namespace
