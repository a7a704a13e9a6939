/*
 * Checks that the fights FightHands judges agree with the fights the game plays. One test takes
 * saves whose slots are already filled, predicts a win, plays the fight frame by frame and expects
 * the current fight to move on by one. The other keeps a fight judged lost from being begun again
 * until its wait is over, and raises the ships' levels in between. Time passes by running frames
 * of the Simulation, so the waits are simulated and not real.
 */
#include "platform/balance/FightHands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data/FightManager.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "BalanceSave.h"
#include "platform/balance/PlayerHands.h"
#include "platform/balance/Simulation.h"
#include "platform/balance/Strategy.h"

namespace {

namespace fs = std::filesystem;

// Far above any early fight, and far below one.
constexpr BalanceSave::Owned kStrong{16, 300};
constexpr BalanceSave::Owned kWeak{1, 1};

// Takes the ship by value, so kStrong and kWeak stay unplaced and can be used again in the same
// fleet.
BalanceSave::Owned At(BalanceSave::Owned ship, int fightSlot, int port = 0) {
    ship.fightSlot = fightSlot;
    ship.port = port;
    return ship;
}

struct LineUpCase {
    const char* name;
    int fight;
    std::vector<BalanceSave::Owned> fleet;
    // GoogleTest finds this friend by its argument type and prints the case's name instead of its
    // bytes.
    friend void PrintTo(const LineUpCase& c, std::ostream* os) { *os << c.name; }
};

// The saved slots hold the line-up of an earlier fight; the player chooses again.
const LineUpCase kCases[] = {
    {"AWeakShipKeepsTheOnlySlot", 2, {At(kWeak, 1, 1), kStrong}},
    {"TheStrongShipIsPlacedAlready", 4, {At(kStrong, 1), At(kWeak, 0, 1), kWeak}},
    {"TheSlotsAreTakenInAnotherOrder", 4, {At(kWeak, 1, 1), At(kStrong, 2), kWeak}},
};

class FightHandsTest : public ::testing::TestWithParam<LineUpCase> {
protected:
    FightHandsTest() {
        dir = fs::temp_directory_path() / ("brontavo-fighthands-" + std::to_string(::getpid()));
        // Process ids come round again, so whatever an earlier run left under this name is cleared
        // first.
        fs::remove_all(dir);
    }
    ~FightHandsTest() override { fs::remove_all(dir); }

    fs::path dir;
};

int CurrentFight(platform::Simulation& simulation) {
    return simulation.game().assets().All<Scripts::Data::FightManager>().front()->getCurrent();
}

TEST_P(FightHandsTest, TheFightPlayedIsTheFightJudged) {
    const LineUpCase& c = GetParam();
    BalanceSave save;
    save.fight = c.fight;
    save.fleet = c.fleet;
    const auto game = save.Launch(dir);
    platform::Simulation& simulation = *game;
    // Declared after the game it works on, so it is destroyed before it.
    platform::PlayerHands hands(simulation);

    const auto* fight = hands.fights.CurrentFight();
    ASSERT_NE(fight, nullptr);
    const auto lineUp = platform::FightHands::WinningLineUp(*fight);
    ASSERT_FALSE(lineUp.empty()) << "the strongest ship wins fight " << c.fight;
    const auto judged = platform::FightHands::Predict(lineUp, *fight);
    ASSERT_TRUE(judged.decided && judged.userWin);
    // Begin is handed no line-up. The ships in the saved slots have to give way to the ones the
    // judgement counted on, or the fight played is another fight.
    ASSERT_TRUE(hands.fights.Begin());
    // A fight of minutes at most, steps as a strategy takes them.
    bool open = true;
    // The limit is 18000 frames, five minutes at 60 a second, so a fight that never closes fails
    // the test instead of hanging it.
    for (int frame = 1; open && frame < 60 * 60 * 5; ++frame) {
        simulation.Frame();
        if (frame % platform::Strategy::kActEvery == 0) open = hands.fights.Step();
    }
    EXPECT_FALSE(open) << "the fight ended";
    EXPECT_EQ(CurrentFight(simulation), c.fight + 1) << "the fight judged a win was won";
}

TEST(FightHandsJudgeTest, AFightJudgedLostWaitsLongerWithEveryLoss) {
    const fs::path dir = fs::temp_directory_path() / ("brontavo-fightjudge-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Fight 12 has three enemies: three ships of the strongest kind, too weak at level 1 or 2.
    constexpr BalanceSave::Owned kUnupgraded{kStrong.kind, 1};
    BalanceSave save;
    save.fight = 12;
    save.fleet = {At(kUnupgraded, 0, 1), kUnupgraded, kUnupgraded};
    const auto game = save.Launch(dir);
    platform::Simulation& simulation = *game;
    platform::PlayerHands hands(simulation);
    const auto waitFor = [&](double seconds) {
        // A part of a frame counts as a whole one, so the wait is never shorter than asked.
        for (int frame = 0; frame < seconds * platform::Simulation::kFramesPerSecond; ++frame) simulation.Frame();
    };
    // Hands each ship its own save data back with another level, so the upgrade costs nothing and
    // goes through no screen.
    const auto setLevel = [](int level) {
        for (auto* ship : Scripts::Controller::ShipUserController::Instance()->All()) {
            Scripts::Ship::ShipUser::SaveMap data = ship->Save();
            data["level"] = level;
            data.erase("port");  // it stays where it is
            ship->Load(data);
        }
    };
    // Two losses: the second wait is twice the first.
    ASSERT_FALSE(hands.fights.Begin());
    setLevel(2);
    // The extra second puts the clock clearly past the end of the wait.
    waitFor(platform::FightHands::kFirstJudgeWait + 1);
    ASSERT_FALSE(hands.fights.Begin()) << "judged again, and lost again";
    // Strong enough now, but the fight is looked at again only when the doubled wait is over.
    setLevel(kStrong.level);
    // With a first wait of a minute, 61 seconds have now passed since the second loss, and 121
    // after the next wait: one on each side of the doubled 120.
    waitFor(platform::FightHands::kFirstJudgeWait + 1);
    EXPECT_FALSE(hands.fights.Begin()) << "a minute after the second loss";
    waitFor(platform::FightHands::kFirstJudgeWait);
    // Begin also returned false while the wait was running. That refusal must not count as another
    // loss, or the wait would have grown again and this call would fail.
    EXPECT_TRUE(hands.fights.Begin()) << "two minutes after it";
    fs::remove_all(dir);
}

// The name ends up in the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(SavedLineUps, FightHandsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
