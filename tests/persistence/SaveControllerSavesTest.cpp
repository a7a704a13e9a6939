// When the game saves: never before the load, every 30 s of play, after every purchase, and what
// happens while saves fail.
#include <gtest/gtest.h>

#include <string>

#include "Harbour.h"
#include "TestDir.h"
#include "core/Autosave.h"
#include "core/GameController.h"
#include "persistence/SaveNotice.h"

namespace brontavo::test {
namespace {

using engine::SaveFault;
using nlohmann::json;

// Frame counts below are seconds times this rate: 30 * kFps - 8 is 1792 frames, just short of 30
// s, and 8 more reach it.
constexpr int kFps = 60;

// A harbour with the game clock wired but no frame run yet: the load has not happened.
struct Launching : Harbour {
    // Each controller gets a pointer to the other before any frame runs, since the first frame
    // performs the load. The notice is switched off while still staged, so it enters the scene
    // hidden and NoticeShown can turn true only through a failed save.
    Launching() : Harbour(TestSaveDir()) {
        game = &scene.CreateObject("GameController").AddComponent<Scripts::Controller::GameController>();
        game->saveController = save;
        save->gameController = game;
        auto staged = scene.Stage("SaveNotice");
        notice = &staged->AddComponent<Scripts::Screens::Overlay::SaveNotice>();
        notice->txtMessage = &staged->AddComponent<engine::Text>();
        staged->SetActive(false);
        scene.Commit(std::move(staged));
        save->saveNotice = notice;
    }
    void Start() { Frames(1); }
    // A file that does not exist reads as empty text, so this is false until the first save lands.
    [[nodiscard]] bool Saved() const { return !ReadFile("SaveFile.json").empty(); }
    [[nodiscard]] json File() const { return json::parse(ReadFile("SaveFile.json")); }
    // Parsing throws when there is no file, so tests assert Saved() first wherever the file may be
    // absent.
    [[nodiscard]] std::string SavedCredits() const {
        return File()["value_Credits"]["value"].get<std::string>();
    }
    [[nodiscard]] bool NoticeShown() const { return notice->gameObject().activeSelf(); }

    Scripts::Controller::GameController* game = nullptr;
    Scripts::Screens::Overlay::SaveNotice* notice = nullptr;
};

// 7.5E+2 is 750 credits, unlike the 50 of a new game, so the amount alone tells whether this file
// was loaded.
const char* const kPlayersSave =
    R"({"value_Credits": {"type": "string", "value": "7.5E+2"}, "lastTimestamp": {"type": "int", "value": 1700000000}})";

struct EarlySignal {
    const char* name;
    void (*send)(engine::Scene&);
};
// The lambdas capture nothing, which lets them convert to the plain function pointer in
// EarlySignal. The purchase goes through a static call and needs no scene.
const EarlySignal kEarlySignals[] = {
    {"Pause", [](engine::Scene& s) { s.SendPause(true); }},
    {"Quit", [](engine::Scene& s) { s.SendQuit(); }},
    {"Purchase", [](engine::Scene&) { Scripts::Controller::Autosave::AfterPurchase(); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const EarlySignal& s, std::ostream* out) {
    *out << s.name;
}

class BeforeTheLoad : public ::testing::TestWithParam<EarlySignal> {};

// A save at this point would put the 50 starting credits over the player's 750. The unchanged text
// and the absent backup show that nothing was written, and the first frame must still load 750
// after an early resume.
TEST_P(BeforeTheLoad, NothingIsSaved) {
    Launching h;
    h.WriteFile("SaveFile.json", kPlayersSave);
    GetParam().send(h.scene);
    EXPECT_EQ(h.ReadFile("SaveFile.json"), kPlayersSave);
    EXPECT_EQ(h.ReadFile("SaveFile.json.bak"), "");
    h.scene.SendPause(false);
    h.Start();
    EXPECT_EQ(h.credits->value().ToDouble(), 750.0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BeforeTheLoad, ::testing::ValuesIn(kEarlySignals),
                         [](const auto& info) { return std::string(info.param.name); });

// The start-up frame and 1792 more make 1793, under the 1800 of 30 s; the next 8 make 1801. The
// first save holds 50 + 100 = 150, and the extra credit stays out of the file until the second
// interval ends with 151.
TEST(Autosave, SavesEveryThirtySecondsOfPlay) {
    Launching h;
    h.Start();
    h.credits->update(LargeNumber(100.0));
    h.Frames(30 * kFps - 8);
    EXPECT_FALSE(h.Saved());
    h.Frames(8);
    ASSERT_TRUE(h.Saved());
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 150.0);
    h.credits->update(LargeNumber(1.0));
    h.Frames(30 * kFps - 8);
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 150.0);
    h.Frames(8);
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 151.0);
}

// The pause saves 50 and the 5 credits come after it. Had the countdown kept running from the
// start, a save at 30 s would have written 55.
TEST(Autosave, AnySaveStartsTheThirtySecondsAgain) {
    Launching h;
    h.Start();
    h.Frames(20 * kFps);
    h.scene.SendPause(true);
    h.credits->update(LargeNumber(5.0));
    h.Frames(20 * kFps);  // 40 s since the start, 20 s since the pause's save
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 50.0);
}

// Both routes to a save are tried during the video: 40 s of frames, which is longer than one
// interval, and a purchase. Neither may write a file.
TEST(Autosave, WaitsWhileAVideoPlays) {
    Launching h;
    h.Start();
    h.save->OnVideoStart();
    h.Frames(40 * kFps);
    Scripts::Controller::Autosave::AfterPurchase();
    EXPECT_FALSE(h.Saved());
    h.save->OnVideoDone();
    h.Frames(30 * kFps + 2);
    EXPECT_TRUE(h.Saved());
}

// No frame runs between the purchase and the check, so the save has to happen inside Purchase
// itself. The credits come to 50 + 1000 - 300 = 750.
TEST(Autosave, ADockPurchaseIsSavedAtOnce) {
    Launching h;
    h.Start();
    h.credits->update(LargeNumber(1000.0));
    h.ports->ports[1]->price = 300;
    h.ports->ports[1]->Purchase();
    ASSERT_TRUE(h.Saved());
    EXPECT_EQ(h.File()["portController"]["value"], json::array({1, 2}));
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 750.0);
}

TEST(SaveFailure, TheNoticeShowsWhileSavesFailAndGoesOnceOneSucceeds) {
    Launching h;
    h.Start();
    h.store->SetFault(SaveFault::DiskFull);
    h.scene.SendPause(true);
    EXPECT_FALSE(h.Saved());
    EXPECT_TRUE(h.NoticeShown());
    EXPECT_EQ(h.notice->txtMessage->text, "Your progress could not be saved: No space left on device");

    // The game in memory is newer than any file, so the resume keeps it instead of reloading.
    auto* starter = h.fleet->All()[0];
    // These 25 credits arrive after the failed save and exist only in memory. A reload on resume
    // would lose them and build a new fleet, so 50 + 25 = 75 and the same ship pointer prove there
    // was none.
    h.credits->update(LargeNumber(25.0));
    h.scene.SendPause(false);
    EXPECT_EQ(h.fleet->All()[0], starter);
    EXPECT_EQ(h.credits->value().ToDouble(), 75.0);

    h.Frames(30 * kFps + 2);  // the autosave tries again, and fails again
    EXPECT_TRUE(h.NoticeShown());
    // Clearing the fault does not hide the notice by itself; the next autosave has to succeed
    // first, hence another full interval of frames.
    h.store->SetFault(SaveFault::None);
    h.Frames(30 * kFps + 2);
    EXPECT_FALSE(h.NoticeShown());
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), 75.0);
}

// The parameter says whether a good backup lies beside the damaged file.
class DamagedInAReadOnlyFolder : public ::testing::TestWithParam<bool> {};

TEST_P(DamagedInAReadOnlyFolder, IsLeftInPlaceAndNeverSavedOver) {
    const bool withBackup = GetParam();
    Launching h;
    h.WriteFile("SaveFile.json", "{damaged");
    if (withBackup) h.WriteFile("SaveFile.json.bak", kPlayersSave);
    // The fault must be set before the first frame, because the load in that frame is what tries
    // to move the damaged file aside.
    h.store->SetFault(SaveFault::ReadOnly);
    h.Start();

    EXPECT_EQ(h.credits->value().ToDouble(), withBackup ? 750.0 : 50.0);
    EXPECT_TRUE(h.problem->gameObject().activeSelf());
    const std::string loaded = withBackup ? "the last good copy was loaded." : "a new game was started.";
    EXPECT_EQ(
        h.problemText->text,
        "Your save could not be read, and it could not be moved aside (Read-only file system). It was left "
        "as it is, nothing will be saved over it, and " +
            loaded);

    // The pause and the autosave interval each give the controller a chance to write. Both files
    // must come through unchanged, since the damaged one has not been kept anywhere else.
    h.scene.SendPause(true);
    h.scene.SendPause(false);
    h.Frames(30 * kFps + 2);
    EXPECT_EQ(h.ReadFile("SaveFile.json"), "{damaged");
    EXPECT_EQ(h.ReadFile("SaveFile.json.bak"), withBackup ? kPlayersSave : "");
    EXPECT_TRUE(h.KeptAside().empty());
    EXPECT_EQ(h.notice->txtMessage->text,
              "Your progress could not be saved: the damaged save could not be moved aside (Read-only file "
              "system)");

    // Once the folder takes changes again, the next save moves the damaged file aside first.
    h.store->SetFault(SaveFault::None);
    // This save writes the amount the load settled on: 750 from the backup, or 50 from the new
    // game.
    h.scene.SendPause(true);
    EXPECT_EQ(h.KeptAside().size(), 1u);
    EXPECT_FALSE(h.NoticeShown());
    EXPECT_EQ(LargeNumber::Parse(h.SavedCredits()).ToDouble(), withBackup ? 750.0 : 50.0);
}

INSTANTIATE_TEST_SUITE_P(Backup, DamagedInAReadOnlyFolder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithABackup" : "WithoutABackup"; });

}  // namespace
}  // namespace brontavo::test
