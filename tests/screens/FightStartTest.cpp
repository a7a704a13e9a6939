/*
 * Plays the fight start screen from line-up to result and checks what each stage changes: the
 * slots, the start button, the munition, the campaign progress, the events and the saves. A
 * typical test owns ships, shows a fight, taps start and steps enough frames for the fight to be
 * decided. Where the exact deciding frame matters, the same fight is first run apart from the
 * screen with the same time step, and the frames to wait are counted from that. Parameterized
 * suites cover the saved line-ups, closing in the last frames, the results and the marks on
 * destroyed enemies.
 */
#include <gtest/gtest.h>

#include "../CaseName.h"
#include "FightScreenScene.h"
#include "engine/ui/Slider.h"
#include "core/Autosave.h"
#include "fight/FightEnemy.h"
#include "fight/FightRunner.h"

namespace fight_screens_test {
namespace {

using brontavo::test::CaseName;
using brontavo::test::operator<<;
using FightStartTest = FightScreenScene;

// Four ships meet three enemies, so three slots show on each side, slots 4 and 5 stay hidden, and
// one ship is left over.
TEST_F(FightStartTest, StartIsEnabledOnlyWithAsManyShipsAsEnemies) {
    for (int i = 0; i < 4; ++i) Own(1, 1 + i);
    auto& fight = MakeFight(3);
    Screen().Show(fight.Id());
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(Visible(Row("Enemy", id)), id <= 3) << id;
        EXPECT_EQ(Visible(Row("User", id)), id <= 3) << id;
    }
    // The check comes before the tap, so each round sees one ship fewer than its number: 0, 1 and
    // 2 placed all keep the button disabled.
    for (int placed = 1; placed <= 3; ++placed) {
        EXPECT_FALSE(Interactable(kStart)) << placed;
        Tap(Card(placed));
    }
    EXPECT_TRUE(Interactable(kStart));
    // A fourth ship finds no free slot and stays out.
    Tap(Card(4));
    EXPECT_FALSE(Visible(Card(4) + "/Active"));
    EXPECT_EQ(Screen().activeShips.size(), 3u);
}

// One saved line-up: fightSlots holds the slot of each ship in the order they are created, 0 for
// not placed, and shownUserSlots the slots expected to show a ship.
struct LineUpCase {
    const char* name;
    std::vector<int> fightSlots;
    std::size_t enemies;
    std::vector<int> shownUserSlots;
    bool startEnabled;
};

class FightStartLineUp : public FightScreenScene, public ::testing::WithParamInterface<LineUpCase> {};

// All ships are the same kind and level, so only the slot numbers can decide who is placed. With
// {9, 1} against two enemies the first ship has no slot in the row, the second takes slot 1, and
// one ship for two enemies leaves the start disabled.
TEST_P(FightStartLineUp, PlacesTheSavedLineUp) {
    const LineUpCase& c = GetParam();
    for (int slot : c.fightSlots) Own(1, 5, slot);
    Screen().Show(MakeFight(c.enemies).Id());
    std::vector<int> shown;
    for (int id = 1; id <= 5; ++id)
        if (Visible(Row("User", id)) && Visible(Row("User", id) + "/Image")) shown.push_back(id);
    EXPECT_EQ(shown, c.shownUserSlots);
    EXPECT_EQ(Interactable(kStart), c.startEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FightStartLineUp,
    ::testing::Values(
        // Slot 5 kept from a five-enemy fight still takes its own slot, which is then shown.
        LineUpCase{"kept slot five in a three-enemy fight", {1, 2, 5}, 3, {1, 2, 5}, true},
        // Only the lowest slot numbers fight; the third ship stays marked but out.
        LineUpCase{"three placed for two enemies", {1, 2, 3}, 2, {1, 2}, true},
        LineUpCase{"none placed", {0, 0}, 2, {}, false},
        LineUpCase{"one of two", {0, 2}, 2, {2}, false},
        // A line-up the load would have mended, met by the screen itself: a ship counts only in
        // a slot of its own, so "Fight!" waits.
        LineUpCase{"two ships in one slot", {1, 1}, 2, {1}, false},
        LineUpCase{"a slot the row lacks", {9, 1}, 2, {1}, false}),
    CaseName{});

// The falling levels make the ship in slot 3 the third card. Against two enemies it has no place
// in the fight, yet its card is still marked and a tap must clear its slot to 0.
TEST_F(FightStartTest, AShipKeptOutsideTheFightShowsPlacedAndTapsOut) {
    Own(1, 9, 1);
    Own(1, 8, 2);
    auto& third = Own(1, 7, 3);
    Screen().Show(MakeFight(2).Id());
    EXPECT_TRUE(Visible(Card(3) + "/Active"));
    Tap(Card(3));
    EXPECT_EQ(third.fightSlot, 0);
    EXPECT_FALSE(Visible(Card(3) + "/Active"));
}

// Levels 9, 8 and 7 tie cards 1, 2 and 3 to a, b and c. Taking a out frees slot 1 while b keeps
// slot 2, so c must get 1, the lowest free slot, and not 3.
TEST_F(FightStartTest, AFreedSlotIsTheNextOneTaken) {
    auto& a = Own(1, 9);
    auto& b = Own(1, 8);
    auto& c = Own(1, 7);
    Screen().Show(MakeFight(3).Id());
    Tap(Card(1));
    Tap(Card(2));
    EXPECT_EQ(a.fightSlot, 1);
    EXPECT_EQ(b.fightSlot, 2);
    Tap(Card(1));  // out again
    EXPECT_EQ(a.fightSlot, 0);
    EXPECT_EQ(b.fightSlot, 2);
    Tap(Card(3));
    EXPECT_EQ(c.fightSlot, 1);
}

// Sorting goes by the strength of the shot and not by level, which is why a level 1 ship can stand
// before the two at level 2.
TEST_F(FightStartTest, CardsListEveryShipStrongestShotFirst) {
    Own(1, 2);
    Own(2, 1);
    Own(1, 30);
    Own(1, 2);
    Screen().Show(1);
    std::vector<std::string> levels;
    for (int k = 1; k <= 4; ++k) levels.push_back(TextAt(Card(k) + "/Level"));
    // Ship kind 2 at level 1 hits harder than a dinghy at 2; equal ships keep fleet order.
    EXPECT_EQ(levels, (std::vector<std::string>{"Lv: 30", "Lv: 1", "Lv: 2", "Lv: 2"}));
    // Four ships fill four cards, so no fifth one shows.
    EXPECT_FALSE(Visible(Card(5)));
}

TEST_F(FightStartTest, RowsShrinkWithTheFleet) {
    Own(1, 1);
    // Both rows take their scale from the number of enemies: the player has one ship in both
    // rounds, yet the user row goes from 1.18 to 0.9 along with the enemy row.
    for (auto [enemies, scale] : {std::pair<std::size_t, float>{1, 1.18f}, {5, 0.9f}}) {
        Screen().Show(MakeFight(enemies).Id());
        EXPECT_FLOAT_EQ(At("FightStart/Panel/Board/Slots/EnemyRow").rect.localScale.x, scale) << enemies;
        EXPECT_FLOAT_EQ(At("FightStart/Panel/Board/Slots/UserRow").rect.localScale.x, scale) << enemies;
    }
}

TEST_F(FightStartTest, HealthLabelsKeepTheStartTotalAsTheirMaximum) {
    Own(1, 6, 1);
    Screen().Show(1);
    const std::string enemyText = "FightStart/Panel/Board/Slots/EnemySide/Bar/Text";
    EXPECT_EQ(TextAt(enemyText), "100/100");
    EXPECT_EQ(TextAt("FightStart/Panel/Board/Slots/UserSide/Damage"), "Damage: 17.5");
    Tap(kStart);
    // One frame more than a second, enough for a single shot: 100 - 17.5 = 82.5. The label and the
    // slider must still give 100 as the maximum.
    Frames(61);
    EXPECT_EQ(TextAt(enemyText), "82.5/100");
    EXPECT_FLOAT_EQ(Get<engine::Slider>("FightStart/Panel/Board/Slots/EnemySide/Bar").maxValue(), 100);
}

// The start takes 2 of the 10 munition, and the 8 left must stay 8 after the screen is hidden.
TEST_F(FightStartTest, StartingCostsTwoMunitionAndHidingMidFightGivesNothingBack) {
    Own(1, 6, 1);
    Screen().Show(1);
    Tap(kStart);
    EXPECT_EQ(munition->value(), LargeNumber(8));
    EXPECT_FALSE(Visible("FightStart/Panel/Wrapper"));
    // 1.5 seconds in, the fight is still undecided, since sinking the enemy takes six shots.
    Frames(90);
    Screen().Hide();
    Frames(30);
    EXPECT_FALSE(Visible("FightStart"));
    // Ten more seconds, longer than the fight would have lasted, so a fight still running behind
    // the hidden screen would show its result here.
    Frames(600);
    EXPECT_FALSE(Visible("FightDone"));
    EXPECT_EQ(manager->getCurrent(), 1);
    EXPECT_EQ(munition->value(), LargeNumber(8));
}

// How the fight of `ship` against `fight` goes when nobody leaves it, stepped as the screen steps
// it: `frames` is the frame that decides it.
Scripts::Fight::FightRunner::Result Unleft(const Scripts::Ship::ShipUser& ship,
                                           const Scripts::Data::Fight& fight) {
    // This runner is separate from the screen's own. Its step must equal the one in Frames, or the
    // frame count would not carry over to the screen; the limit of 36000 steps is ten minutes of
    // play.
    Scripts::Fight::FightRunner runner({Scripts::Fight::fightEnemy(ship)},
                                       Scripts::Fight::FightEnemies(fight));
    const auto result = runner.Run(1.0f / 60.0f, 60 * 600);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(result.decided);
    return result;
}

// Every card the ship kinds hold: what a won fight's chests pay.
std::int64_t CardsHeld() {
    // Tests take this sum before and after a fight; an equal sum means that no cards were paid
    // out.
    std::int64_t cards = 0;
    for (const auto* kind : ShipController::Instance()->All()) cards += kind->shipCardsCount();
    return cards;
}

constexpr const char* kClose = "FightStart/Panel/BtnClose";
constexpr const char* kAsk = "FightStart/LeaveAsk";

// Goes through the close button twice, first before the start and then during the fight, and ends
// by staying, so the fight must still reach its normal victory.
TEST_F(FightStartTest, TheCloseButtonAsksBeforeLeavingAFightAndTheFightWaits) {
    auto& ship = Own(1, 6, 1);
    Screen().Show(1);
    // Before the start nothing is spent: the close button closes at once.
    Tap(kClose);
    EXPECT_FALSE(Visible(kAsk));
    Frames(30);
    EXPECT_FALSE(Visible("FightStart"));
    // The ship still has slot 1 from the first visit, so the start is enabled at once.
    Screen().Show(1);
    Tap(kStart);
    Frames(60);
    Tap(kClose);
    ASSERT_TRUE(Visible(kAsk));
    EXPECT_EQ(TextAt(std::string(kAsk) + "/Panel/Header"), "Leave the fight?");
    EXPECT_EQ(TextAt(std::string(kAsk) + "/Panel/Text"), "Your munition is spent");
    const std::string health = TextAt("FightStart/Panel/Board/Slots/EnemySide/Bar/Text");
    // Long past the fight's end: while the question is open nothing is shot.
    Frames(static_cast<int>(Unleft(ship, *manager->Find(1)).frames) + 60);
    EXPECT_EQ(TextAt("FightStart/Panel/Board/Slots/EnemySide/Bar/Text"), health);
    EXPECT_FALSE(Visible("FightDone"));
    Tap(std::string(kAsk) + "/Panel/BtnStay");
    EXPECT_FALSE(Visible(kAsk));
    Frames(60 * 10);
    ASSERT_TRUE(Visible("FightDone"));
    EXPECT_EQ(TextAt("FightDone/Panel/Banner"), "Victory");
    EXPECT_EQ(manager->getCurrent(), 2);
    // One start is paid for: neither the first visit, closed before its start, nor the question
    // costs munition.
    EXPECT_EQ(munition->value(), LargeNumber(8));
}

// Confirming must leave no trace but the cost: no result screen, no progress, no cards, and
// neither the win nor the loss event, even 30 seconds later.
TEST_F(FightStartTest, ALeaveConfirmedEndsTheFightWithNothingButTheMunitionSpent) {
    Own(1, 6, 1);
    const std::int64_t cards = CardsHeld();
    Screen().Show(1);
    Tap(kStart);
    Frames(60);
    Tap(kClose);
    Tap(std::string(kAsk) + "/Panel/BtnLeave");
    Frames(60 * 30);
    EXPECT_FALSE(Visible("FightStart"));
    EXPECT_FALSE(Visible("FightDone"));
    EXPECT_EQ(manager->getCurrent(), 1);
    EXPECT_EQ(CardsHeld(), cards);
    EXPECT_EQ(munition->value(), LargeNumber(8));
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("winEvent")->raiseCount(), 0);
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("looseEvent")->raiseCount(), 0);
}

// The values of framesLeft, 1, 6 and 11, are all below the 12 frames of the closing animation, so
// the deciding frame would fall while the screen is still closing.
struct LastFramesCase {
    const char* name;
    int framesLeft;  // before the fight would be decided; the closing animation runs 12
    bool win;
};

class FightStartLastFrames : public FightScreenScene, public ::testing::WithParamInterface<LastFramesCase> {};

TEST_P(FightStartLastFrames, AFightClosedInItsLastFramesEndsNothing) {
    const LastFramesCase& c = GetParam();
    manager->Load(3);
    // Level 40 is meant to win fight 3 and level 1 to lose it; the check on unleft.userWin below
    // stops the test if changed ship or fight data turn that round.
    auto& ship = Own(1, c.win ? 40 : 1, 1);
    const std::int64_t cards = CardsHeld();
    Screen().Show(3);
    Tap(kStart);
    const auto unleft = Unleft(ship, *manager->Find(3));
    ASSERT_EQ(unleft.userWin, c.win);
    // Stops framesLeft frames before the decision: a fight decided at frame 400 with 6 left would
    // be stepped 394 times.
    Frames(static_cast<int>(unleft.frames) - c.framesLeft);
    // Makes sure that the fight is still undecided at this point; otherwise hiding the screen
    // would test nothing.
    ASSERT_TRUE(Screen().fightCalculation && Screen().fightCalculation->running);
    Screen().Hide();
    Frames(60 * 30);
    EXPECT_FALSE(Visible("FightStart"));
    EXPECT_FALSE(Visible("FightDone"));
    EXPECT_EQ(manager->getCurrent(), 3);
    EXPECT_EQ(CardsHeld(), cards);
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("winEvent")->raiseCount(), 0);
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("looseEvent")->raiseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FightStartLastFrames,
                         ::testing::Values(LastFramesCase{"a win one frame away", 1, true},
                                           LastFramesCase{"a win six frames away", 6, true},
                                           LastFramesCase{"a loss eleven frames away", 11, false}),
                         CaseName{});

// Counts the saves a purchase asks for.
class SaveProbe : public Scripts::Controller::Autosave::Saver {
public:
    int saves = 0;
    bool SaveAfterPurchase() override {
        ++saves;
        return true;
    }
};

// Showing the screen saves nothing, the paid start brings the count to 1 and the result to 2, so a
// game closed right after either one keeps it.
TEST_F(FightStartTest, ThePaidStartAndTheResultAreSavedAtOnce) {
    SaveProbe probe;
    Scripts::Controller::Autosave::Install(&probe);
    Own(1, 6, 1);
    Screen().Show(1);
    EXPECT_EQ(probe.saves, 0);
    Tap(kStart);
    EXPECT_EQ(probe.saves, 1);
    Frames(60 * 10);
    ASSERT_TRUE(Visible("FightDone"));
    EXPECT_EQ(probe.saves, 2);
    Scripts::Controller::Autosave::Uninstall(&probe);
}

// The progress before the fight and the fight fought are set apart, so that a case can replay an
// older fight.
struct ResultCase {
    const char* name;
    int current;   // campaign progress before the fight
    int fight;     // the fight fought
    int level;     // of the one player ship
    int currentAfter;
    bool win;
};

class FightStartResult : public FightScreenScene, public ::testing::WithParamInterface<ResultCase> {};

// Winning fight 1 at progress 1 moves it to 2, but winning it again at progress 4 leaves 4, and
// losing fight 3 leaves 3.
TEST_P(FightStartResult, OnlyAWinMovesTheCampaignAndNeverBack) {
    const ResultCase& c = GetParam();
    manager->Load(c.current);
    Own(1, c.level, 1);
    Screen().Show(c.fight);
    Tap(kStart);
    // A whole minute, so that the slower fights are decided too.
    Frames(60 * 60);
    ASSERT_TRUE(Visible("FightDone"));
    EXPECT_EQ(TextAt("FightDone/Panel/Banner"), c.win ? "Victory" : "Defeat");
    EXPECT_EQ(manager->getCurrent(), c.currentAfter);
    // Exactly one of the two events is raised, and just once.
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("winEvent")->raiseCount(), c.win ? 1 : 0);
    EXPECT_EQ(assets.Find<Scripts::Objects::GameEvent>("looseEvent")->raiseCount(), c.win ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FightStartResult,
                         ::testing::Values(ResultCase{"win of the current fight", 1, 1, 6, 2, true},
                                           ResultCase{"win of an older fight", 4, 1, 6, 4, true},
                                           ResultCase{"loss", 3, 3, 1, 3, false}),
                         CaseName{});

// The level alone sets the outcome: 40 sinks both enemies, 8 sinks one before losing, and 1 sinks
// none.
struct MarkCase {
    const char* name;
    int level;  // of both player dinghies against fight 4 (enemies at level 7)
    const char* banner;
    std::size_t marked;
};

class FightStartMarks : public FightScreenScene, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FightStartMarks, TheResultMarksExactlyTheDestroyedEnemies) {
    const MarkCase& c = GetParam();
    Own(1, c.level, 1);
    Own(1, c.level, 2);
    Screen().Show(4);
    Tap(kStart);
    Frames(60 * 60);
    ASSERT_EQ(TextAt("FightDone/Panel/Banner"), c.banner);
    std::size_t cards = 0, marked = 0;
    for (const auto& card : At("FightDone/Panel/Enemies").children()) {
        // A destroyed card can still be among the children, so it is skipped before counting.
        if (card->destroyed()) continue;
        ++cards;
        if (card->Child("Defeated")->activeSelf()) ++marked;
    }
    // Both enemies of fight 4 keep a card whatever the outcome; only the mark tells which were
    // destroyed.
    EXPECT_EQ(cards, 2u);
    EXPECT_EQ(marked, c.marked);
    // Converted to a string because comparing two char pointers would compare addresses and not
    // the text.
    const bool win = std::string(c.banner) == "Victory";
    EXPECT_EQ(Visible("FightDone/Panel/BtnClaim"), win);
    EXPECT_EQ(Visible("FightDone/Panel/BtnOk"), !win);
}

INSTANTIATE_TEST_SUITE_P(Cases, FightStartMarks,
                         ::testing::Values(MarkCase{"win sinks both", 40, "Victory", 2},
                                           MarkCase{"loss sinking one", 8, "Defeat", 1},
                                           MarkCase{"loss sinking none", 1, "Defeat", 0}),
                         CaseName{});

TEST_F(FightStartTest, TheFightFollowsTheGameSpeed) {
    Own(1, 6, 1);
    Screen().Show(1);
    Tap(kStart);
    // Twice the speed: the six shots that sink the enemy land in half the frames.
    scene.time().SetTimeScale(2);
    // At double speed 200 frames play 400 frames' worth, about 6.7 seconds. Six shots of 17.5 make
    // 105, enough for the enemy's 100 health, while five make only 87.5.
    Frames(200);
    EXPECT_TRUE(Visible("FightDone"));
}

}  // namespace
}  // namespace fight_screens_test
