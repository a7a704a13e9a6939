/*
 * Checks that the save controller writes the game on a pause, brings it back on a resume or a
 * direct Load, and recovers when the file is damaged. Each test builds a Started harbour, changes
 * amounts, ships or the tutorial step, and in most cases pauses to get them into the file. Memory
 * is then often changed again, so that what is seen after the load must have come from the file.
 * The broken-save tests spoil the text of a good file and run each kind of damage twice, with the
 * backup in place and without it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../CaseName.h"
#include "Harbour.h"
#include "TestDir.h"
#include "core/GameController.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"

namespace brontavo::test {
namespace {

using Scripts::Objects::GameEvent;

// Goes through double, which is exact for the small whole amounts the tests compare with
// EXPECT_EQ.
double Amount(const Scripts::Objects::DoubleValue& v) {
    return v.value().ToDouble();
}

// A harbour whose game has started (the clock's first frame ran the load).
struct Started : Harbour {
    // The game and the save controller point at each other, and both links must be in place before
    // the frame, since that frame already runs the load.
    Started() : Harbour(TestSaveDir()) {
        game = &scene.CreateObject("GameController").AddComponent<Scripts::Controller::GameController>();
        game->saveController = save;
        save->gameController = game;
        Frames(1);
    }
    // A pause writes the save and a resume reloads it, except between OnVideoStart and
    // OnVideoDone, when the resume leaves memory as it is.
    void Pause() { scene.SendPause(true); }
    void Resume() { scene.SendPause(false); }
    Scripts::Controller::GameController* game = nullptr;
};

// The 50 credits are the base of the sums below: update() adds to the amount, so 1234 more gives
// 1284.
TEST(SaveController, ANewInstallStartsFromTheInitialAmountsWithTheStarterShipDocked) {
    Started h;
    EXPECT_EQ(Amount(*h.credits), 50.0);
    EXPECT_TRUE(h.ports->ports[0]->purchased());
    EXPECT_FALSE(h.ports->ports[1]->purchased());
    ASSERT_EQ(h.fleet->All().size(), 1u);
    EXPECT_EQ(h.fleet->All()[0]->port, h.ports->ports[0]);
    EXPECT_EQ(h.tutorial->currentStep, 1);
    EXPECT_FALSE(h.screen->gameObject().activeSelf());
    EXPECT_FALSE(h.problem->gameObject().activeSelf());
}

TEST(SaveController, ARestartBringsBackAmountsDocksFleetAndTutorial) {
    Started h;
    h.credits->update(LargeNumber(1234.0));
    // The second argument is the level and the third the dock, counted from 1, with 0 for no dock:
    // this ship is expected at ports[1], the next one nowhere.
    h.Own(2, 30, 2);
    h.Own(3, 7, 0);
    h.tutorial->currentStep = 4;
    h.Pause();
    // Memory now holds 1284 - 1000 = 284 credits and, a line later, step 9, so a load that missed
    // either value would show.
    h.credits->update(LargeNumber(-1000.0));
    h.tutorial->currentStep = 9;

    h.save->Load();

    EXPECT_EQ(Amount(*h.credits), 1284.0);
    EXPECT_TRUE(h.ports->ports[1]->purchased());
    const auto ships = h.fleet->All();
    ASSERT_EQ(ships.size(), 3u);
    EXPECT_EQ(ships[1]->level(), 30);
    EXPECT_EQ(ships[1]->port, h.ports->ports[1]);
    EXPECT_EQ(ships[2]->port, nullptr);
    EXPECT_EQ(h.tutorial->currentStep, 4);
}

// The arrows follow the restored step, but the step was reached in an earlier session: raising
// tutorialIncrease again would report the tutorial's progress once more on every launch.
TEST(SaveController, ALoadShowsTheRestoredStepsArrowWithoutRaisingTutorialIncrease) {
    Started h;
    auto& increase = h.assets.Add<GameEvent>("tutorialIncrease");
    h.tutorial->tutorialIncrease = &increase;
    Scripts::Port::PortMap& offered = *h.ports->ports[1];
    offered.tutorialArrow = &h.scene.CreateObject("Arrow");
    offered.purchaseButton = &h.scene.CreateObject("Buy").AddComponent<engine::Button>();
    // Hidden beforehand, so that the load itself has to show it.
    offered.tutorialArrow->SetActive(false);
    h.tutorial->currentStep = Scripts::Controller::TutorialController::STEP_2;
    h.Pause();
    h.tutorial->currentStep = 0;

    h.save->Load();

    EXPECT_EQ(h.tutorial->currentStep, Scripts::Controller::TutorialController::STEP_2);
    EXPECT_TRUE(offered.tutorialArrow->activeSelf());
    EXPECT_EQ(increase.raiseCount(), 0);
}

TEST(SaveController, AnAmountOfZeroIsWrittenAsTheZeroTextAndReadsBackAsZero) {
    Started h;
    // Adding the negated amount leaves exactly zero. The 5 credits added after the pause then make
    // sure that the zero read back is the file's.
    h.credits->update(-h.credits->value());
    h.Pause();
    EXPECT_EQ(h.store->GetString("value_Credits"), LargeNumber::Zero().ToString());
    h.credits->update(LargeNumber(5.0));
    h.save->Load();
    EXPECT_EQ(Amount(*h.credits), 0.0);
}

TEST(SaveController, AResumeAfterTenMinutesPaysSixHundredSeconds) {
    Started h;
    const auto& ship = h.Own(2, 20, 2);
    // Read before the pause, so the expected pay does not depend on anything the resume does to
    // the ship.
    const double rate = ship.RevenuePerSecond().ToDouble();
    h.Pause();
    h.Away(600);
    h.Resume();
    EXPECT_NEAR(Amount(*h.creditsIdleDouble), rate * 600, 1e-9 * rate * 600);
    EXPECT_TRUE(h.screen->gameObject().activeSelf());
}

TEST(SaveController, APauseForAVideoKeepsTheGameInMemory) {
    Started h;
    auto* starter = h.fleet->All()[0];
    h.save->OnVideoStart();
    h.Pause();
    // Memory goes from 50 to 120 after the pause. A reload on the resume would drop these 70 and
    // give 50 again.
    h.credits->update(LargeNumber(70.0));
    h.Away(600);
    h.Resume();
    EXPECT_EQ(h.fleet->All()[0], starter);
    EXPECT_EQ(Amount(*h.credits), 120.0);
    h.save->OnVideoDone();
    h.Pause();
    h.credits->update(LargeNumber(5.0));  // after the pause's save: only memory has it
    h.Resume();
    EXPECT_EQ(Amount(*h.credits), 120.0);  // reloaded from the file
    EXPECT_EQ(h.fleet->All()[0], starter);  // the same ship, renewed in place
}

TEST(SaveController, AResumeRenewsEveryShipInPlaceAtItsOwnDock) {
    Started h;
    h.Own(2, 30, 2);
    h.Own(3, 7, 0);
    // Holds the pointers themselves, so the later comparison checks identity and order, not just
    // equal contents.
    const std::vector<Scripts::Ship::ShipUser*> before = h.fleet->All();
    std::vector<Scripts::Ship::ShipDock*> docks;
    for (auto* ship : before) docks.push_back(ship->port);
    h.Pause();
    h.Away(60);
    h.Resume();
    h.Frames(1);
    EXPECT_EQ(h.fleet->All(), before) << "a screen holding any of them goes on with the same ship";
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i]->port, docks[i]) << i;
        if (docks[i]) {
            // Dock Ids count from 1 and the list from 0. The link is checked from both ends, as
            // the ship and its dock each point at the other; the undocked ship has no such link to
            // check.
            EXPECT_EQ(h.ports->ports[static_cast<std::size_t>(docks[i]->Id() - 1)]->shipUser(), before[i]);
        }
    }
}

// Records which part of the load raised what, and the tutorial step at that moment.
struct Probe {
    std::vector<std::string> seen;
    // Stays -1 if the idle event is never raised, which the check for step 3 would then report.
    int stepAtIdle = -1;
};

// The listener sits on an object of the scene, while the responses capture the test's locals by
// reference: the event must not be raised once those are gone.
void Listen(Harbour& h, GameEvent& event, std::function<void()> response) {
    auto& l = h.scene.CreateObject("Probe " + event.name()).AddComponent<Scripts::GameEventListener>();
    l.SetEvent(&event);
    l.AddResponse(std::move(response));
}

// Gives the list's size when nothing is found. A search from there also gives the size, so a
// missing part makes one of the "less than" checks fail.
std::size_t First(const std::vector<std::string>& seen, const std::string& what, std::size_t from = 0) {
    for (std::size_t i = from; i < seen.size(); ++i)
        if (seen[i] == what) return i;
    return seen.size();
}

TEST(SaveController, LoadsValuesThenDocksThenShipsThenOfflineEarningsThenTheTutorial) {
    Started h;
    h.Own(2, 20, 2);
    h.tutorial->currentStep = 6;
    h.Pause();
    // The file holds step 6 and memory step 3, so the step seen during the idle event tells
    // whether the tutorial had been loaded by then.
    h.tutorial->currentStep = 3;
    Probe probe;
    auto& value = h.assets.Add<GameEvent>("CreditsUpdate");
    auto& bought = h.assets.Add<GameEvent>("Bought");
    auto& docked = h.assets.Add<GameEvent>("Docked");
    auto& idle = h.assets.Add<GameEvent>("IdleUpdate");
    h.credits->updateEvent = &value;
    h.creditsIdle->updateEvent = &idle;
    for (auto* port : h.ports->ports) port->purchasedEvent = &bought, port->shipDockSwitch = &docked;
    Listen(h, value, [&] { probe.seen.push_back("value"); });
    Listen(h, bought, [&] { probe.seen.push_back("dock"); });
    Listen(h, docked, [&] { probe.seen.push_back("ship"); });
    Listen(h, idle, [&] {
        probe.seen.push_back("idle");
        probe.stepAtIdle = h.tutorial->currentStep;
    });
    h.Away(900);

    h.save->Load();

    const auto& s = probe.seen;
    // Each search starts where the previous part was found, so an idle event raised earlier, among
    // the plain values, is not mistaken for the offline earnings.
    const std::size_t dock = First(s, "dock"), ship = First(s, "ship", dock), paid = First(s, "idle", ship);
    EXPECT_LT(First(s, "value"), dock);
    EXPECT_LT(dock, ship);
    EXPECT_LT(ship, paid);
    EXPECT_LT(paid, s.size());
    EXPECT_EQ(probe.stepAtIdle, 3);  // the tutorial comes after the offline earnings
    EXPECT_EQ(h.tutorial->currentStep, 6);
}

// --- broken saves ---------------------------------------------------------------------------

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct Breakage {
    const char* name;
    // Gets the whole text of a good file and returns what to write in its place, which need not be
    // JSON any more.
    std::function<std::string(const std::string& goodFile)> spoil;
};

std::string Edit(const std::string& text, const std::function<void(nlohmann::json&)>& edit) {
    auto file = nlohmann::json::parse(text);
    edit(file);
    return file.dump();
}

// Changes the text of the amount but keeps the entry's type, so the load gets as far as reading
// the amount. The pointer is captured as it is, so pass a literal.
Breakage Credits(const char* what, const char* text) {
    return {what, [text](const std::string& good) {
                return Edit(good, [text](auto& f) { f["value_Credits"]["value"] = text; });
            }};
}

// Entry 0 is the starter ship. The value has 64 bits so that 4'294'967'297 (2^32 + 1) reaches the
// file whole; a reader that cut it to 32 bits would see an ordinary 1.
Breakage FirstShip(const char* what, const char* key, std::int64_t value) {
    return {what, [key, value](const std::string& good) {
                return Edit(good, [key, value](auto& f) { f["shipUserController"]["value"][0][key] = value; });
            }};
}

// A value nested far deeper than any save, written as text (a JSON value that deep could not
// even be printed by the library without exhausting the stack).
std::string NestedDeep(const std::string& good) {
    constexpr std::size_t kDepth = 100'000;
    // The brackets balance and the good file's entries follow after the comma, so the depth is the
    // one thing wrong with this text.
    return "{\"value_Deep\": {\"type\": \"string\", \"value\": " + std::string(kDepth, '[') +
           std::string(kDepth, ']') + "}, " + good.substr(good.find('{') + 1);
}

const Breakage kBreakages[] = {
    Credits("credits NaN", "NaN"),
    Credits("credits infinite", "inf"),
    Credits("credits minus infinite", "-inf"),
    Credits("credits past the double range", "1E999999999999999999"),
    Credits("credits below zero", "-5e+2"),
    FirstShip("level 0", "level", 0),
    FirstShip("level below zero", "level", -1),
    FirstShip("ship id past 32 bits", "ship", 4'294'967'297),
    {"nested 100000 levels deep", NestedDeep},
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"bad amount",
     [](const std::string& good) {
         return Edit(good, [](auto& f) { f["value_Credits"]["value"] = "lots"; });
     }},
    {"unknown ship",
     [](const std::string& good) {
         return Edit(good, [](auto& f) { f["shipUserController"]["value"][0]["ship"] = 99; });
     }},
    {"amount stored as a number",
     [](const std::string& good) {
         // 1234 is the very amount the good file holds, so the type alone is at fault here.
         return Edit(good, [](auto& f) { f["value_Credits"] = {{"type", "int"}, {"value", 1234}}; });
     }},
};

class BrokenSave : public ::testing::TestWithParam<Breakage> {};

// Saves 1234 credits and a level-30 ship twice (so the backup holds them too), then spoils the file.
std::string PrepareBrokenSave(Started& h, const Breakage& b, bool keepBackup) {
    // 50 + 1184 = 1234, the amount the backup has to bring back.
    h.credits->update(LargeNumber(1184.0));
    h.Own(2, 30, 2);
    h.Pause();
    h.Pause();
    if (!keepBackup) std::filesystem::remove(h.dir / "SaveFile.json.bak");
    // Returned to the caller so that the file kept aside can be compared with it byte for byte.
    const std::string broken = b.spoil(h.ReadFile("SaveFile.json"));
    h.WriteFile("SaveFile.json", broken);
    return broken;
}

TEST_P(BrokenSave, IsKeptAsideAndTheBackupIsLoaded) {
    Started h;
    const std::string broken = PrepareBrokenSave(h, GetParam(), true);
    // Leaves 234 in memory, so the 1234 expected below can come only from the backup.
    h.credits->update(LargeNumber(-1000.0));

    EXPECT_NO_THROW(h.save->Load());

    const auto kept = h.KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(h.ReadFile(kept[0]), broken);
    EXPECT_EQ(Amount(*h.credits), 1234.0);
    ASSERT_EQ(h.fleet->All().size(), 2u);
    EXPECT_EQ(h.fleet->All()[1]->level(), 30);
    EXPECT_TRUE(h.problem->gameObject().activeSelf());
    EXPECT_EQ(h.problemText->text, "Your save could not be read. It was kept as " + kept[0] +
                                       " and the last good copy was loaded.");
}

TEST_P(BrokenSave, WithoutABackupStartsANewGame) {
    Started h;
    const std::string broken = PrepareBrokenSave(h, GetParam(), false);

    // Memory still holds 1234 credits and the level-30 ship here: the 50 expected below shows that
    // a new game replaces them instead of carrying on with them.
    EXPECT_NO_THROW(h.save->Load());

    const auto kept = h.KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(h.ReadFile(kept[0]), broken);
    EXPECT_EQ(Amount(*h.credits), 50.0);
    EXPECT_EQ(h.tutorial->currentStep, 1);
    EXPECT_TRUE(h.problem->gameObject().activeSelf());
    EXPECT_NE(h.problemText->text.find("a new game was started"), std::string::npos);
    // The next save writes a fresh file and never touches the kept one.
    h.Pause();
    EXPECT_EQ(h.ReadFile(kept[0]), broken);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSave, ::testing::ValuesIn(kBreakages), CaseName{});

// Content may lower a kind's maximum: a saved level above it is lowered, not a damaged file.
TEST(SaveController, ALevelAboveTheMaximumIsLoweredToIt) {
    // One above the maximum of 200, the largest 32-bit value, and one that does not fit 32 bits at
    // all. Levels of 0 and below are treated as damage instead, as in the table above.
    for (const std::int64_t level : {std::int64_t{201}, std::int64_t{2'147'483'647}, std::int64_t{9'000'000'000}}) {
        SCOPED_TRACE(level);
        Started h;
        h.Own(2, 30, 2);
        h.Pause();
        h.WriteFile("SaveFile.json", Edit(h.ReadFile("SaveFile.json"), [level](auto& f) {
                        f["shipUserController"]["value"][1]["level"] = level;
                    }));
        h.save->Load();
        EXPECT_TRUE(h.KeptAside().empty());
        ASSERT_EQ(h.fleet->All().size(), 2u);
        EXPECT_EQ(h.fleet->All()[1]->level(), 200);
        EXPECT_TRUE(engine::Log::Contains("is above the maximum, lowered to 200"));
        EXPECT_FALSE(h.fleet->All()[1]->CanUpgrade());
    }
}

TEST(SaveController, ThousandsOfShipsOnOneDockDockOneAndKeepTheRestInTheInventory) {
    Started h;
    h.Pause();
    const std::string crowded = Edit(h.ReadFile("SaveFile.json"), [](auto& f) {
        auto& ships = f["shipUserController"]["value"];
        // A copy, not a reference: push_back may move the array's elements while the loop runs.
        // With the original this makes 5'001 entries that all name the same dock.
        const auto first = ships[0];
        for (int i = 0; i < 5'000; ++i) ships.push_back(first);
    });
    h.WriteFile("SaveFile.json", crowded);
    h.save->Load();
    EXPECT_TRUE(h.KeptAside().empty());
    ASSERT_EQ(h.fleet->All().size(), 5'001u);
    std::size_t docked = 0;
    for (const auto* ship : h.fleet->All()) docked += ship->port ? 1 : 0;
    EXPECT_EQ(docked, 1u);
}

}  // namespace
}  // namespace brontavo::test
