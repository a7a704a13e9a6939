#include <gtest/gtest.h>

#include "FightScreenScene.h"
#include "data/Lootbox.h"

namespace fight_screens_test {
namespace {

using FightPreviewTest = FightScreenScene;
constexpr const char* kPreviewStart = "FightPreview/Panel/BtnStart";

// Destroyed children can linger in the list until a later frame, so they count as zero here.
std::size_t LiveChildren(const engine::GameObject& o) {
    std::size_t n = 0;
    for (const auto& child : o.children()) n += child->destroyed() ? 0 : 1;
    return n;
}

TEST_F(FightPreviewTest, TheStartWaitsForTwoMunitionAndComesWhileOpen) {
    munition->Load(LargeNumber(1));
    overlays->fightPreview->Show(1);
    EXPECT_FALSE(Interactable(kPreviewStart));
    // Brings munition from 1 to 2 while the preview stays open; the button must unlock without
    // another Show.
    munition->update(std::int32_t{1});
    EXPECT_TRUE(Interactable(kPreviewStart));
}

TEST_F(FightPreviewTest, RewardsAreTheLootboxesThenTheShipWhileItIsNotFound) {
    auto& fight = MakeFight(1);
    auto& box = assets.Add<Scripts::Data::Lootbox>("Lootbox_900");
    box.rewards.push_back({ShipController::Instance()->Find(1), 1});
    // The same box twice must give two reward cards, which makes three with the ship.
    fight.rewards = {&box, &box};
    Scripts::Data::Ship* ship = ShipController::Instance()->Find(3);
    ship->SetFound(false);
    fight.SetShip(ship);
    overlays->fightPreview->Show(fight.Id());
    const auto& rewards = At("FightPreview/Panel/Rewards").children();
    ASSERT_EQ(LiveChildren(At("FightPreview/Panel/Rewards")), 3u);
    // The ship comes after the lootboxes, so its card is the last child.
    EXPECT_EQ(rewards.back()->Child("Name")->GetComponent<engine::Text>()->text, ship->shipName);
    EXPECT_TRUE(rewards.back()->Child("Ship")->activeSelf());
    ship->SetFound(true);
    overlays->fightPreview->Show(fight.Id());
    Frames(1);
    // With the ship found, the two boxes remain. The ship's old card no longer counts.
    EXPECT_EQ(LiveChildren(At("FightPreview/Panel/Rewards")), 2u);
}

TEST_F(FightPreviewTest, EnemyCardsShowTheEnemysOwnLevel) {
    // Fight 4 has an enemy of level 7, so a card that showed the fight's number in place of the
    // enemy's level would fail.
    overlays->fightPreview->Show(4);
    const auto* kind = ShipController::Instance()->Find(2);
    EXPECT_EQ(TextAt("FightPreview/Panel/Title"), "Level: 4");
    EXPECT_EQ(TextAt("FightPreview/Panel/Enemies/EnemyCard/Level"), "Lv: 7");
    EXPECT_EQ(TextAt("FightPreview/Panel/Enemies/EnemyCard/Health"), Scripts::Utils::FormatNumber(kind->HealthForLevel(7)));
    EXPECT_EQ(TextAt("FightPreview/Panel/Enemies/EnemyCard/Damage"),
              Scripts::Utils::FormatNumber(kind->DamagePerSecondForLevel(7)) + "/s");
}

TEST_F(FightPreviewTest, TheCampaignMapShowsWonCurrentAndLockedPoints) {
    manager->Load(3);
    map->Show();
    for (int k = 1; k <= 30; ++k) {
        const std::string point = "FightMap/Scroll/Points/Point" + std::to_string(k);
        // With fight 3 current, points 1 and 2 are won and 4 to 30 are locked. Won points stay
        // tappable, hence k <= 3 above the checks for the marks.
        const bool won = k < 3, current = k == 3;
        EXPECT_EQ(Interactable(point), k <= 3) << k;
        EXPECT_EQ(Visible(point + "/Circle/Check"), won) << k;
        EXPECT_EQ(Visible(point + "/Ships"), current) << k;
        EXPECT_EQ(Get<engine::Image>(point + "/Circle").sprite,
                  won ? "point_won" : (current ? "point_current" : "point_locked"))
            << k;
        EXPECT_EQ(TextAt(point + "/Level"), "Level " + std::to_string(k));
    }
    EXPECT_TRUE(Get<engine::Animator>("FightMap/Scroll/Points/Point3").GetBool("play"));
    EXPECT_FALSE(Get<engine::Animator>("FightMap/Scroll/Points/Point2").GetBool("play"));
    Tap("FightMap/BtnNextFight");
    EXPECT_TRUE(Visible("FightPreview"));
    EXPECT_EQ(TextAt("FightPreview/Panel/Title"), "Level: 3");
}

// The current fight's point pulses on its own loop while the map is open; the others stand
// still, and a point no longer current goes back to its authored size.
TEST_F(FightPreviewTest, OnlyTheCurrentPointPulsesAndOnlyWhileTheMapIsOpen) {
    const auto scale = [&](int k) {
        return At("FightMap/Scroll/Points/Point" + std::to_string(k) + "/Circle").rect.localScale.x;
    };
    manager->Load(3);
    map->Show();
    Frames(30);  // half a second: near the top of the pulse
    EXPECT_GT(scale(3), 1.05f);
    EXPECT_FLOAT_EQ(scale(2), 1);
    EXPECT_FLOAT_EQ(scale(4), 1);
    Frames(42);  // 1.2 s in all: one whole pulse, back at its start
    EXPECT_NEAR(scale(3), 1, 0.01f);
    Frames(27);  // and it goes round again
    EXPECT_GT(scale(3), 1.05f);

    map->Hide();
    // Taken right after hiding, wherever in the pulse the point happens to be, so that any later
    // movement shows.
    const float held = scale(3);
    Frames(20);
    EXPECT_FLOAT_EQ(scale(3), held);  // a closed map changes nothing

    manager->Load(4);
    map->Show();
    // Checked before a frame runs: showing the map must itself put the old point back to its
    // authored size.
    EXPECT_FLOAT_EQ(scale(3), 1);
    Frames(30);
    EXPECT_FLOAT_EQ(scale(3), 1);
    EXPECT_GT(scale(4), 1.05f);
}

// With every fight won there is no next one: the button is disabled, and tapped it says why.
TEST_F(FightPreviewTest, WithEveryFightWonTheNextFightButtonSaysSo) {
    EXPECT_TRUE(Interactable("FightMap/BtnNextFight"));
    manager->Load(31);
    map->Show();
    for (int k = 1; k <= 30; ++k)
        EXPECT_TRUE(Visible("FightMap/Scroll/Points/Point" + std::to_string(k) + "/Circle/Check")) << k;
    EXPECT_FALSE(Interactable("FightMap/BtnNextFight"));
    Get<engine::Button>("FightMap/BtnNextFight").InvokeRefused();
    EXPECT_FALSE(Visible("FightPreview"));
    EXPECT_TRUE(Visible("ButtonHint/Line"));
    EXPECT_EQ(TextAt("ButtonHint/Line/Text"), "Every fight is won");
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The enemy ships drawn over the current point leave every point's number readable and stay
// inside the map from side to side, whichever fight is the current one.
TEST_F(FightPreviewTest, TheCurrentFightsShipsCoverNoPointsNumberAndStayOnTheMap) {
    const auto point = [](int k) { return "FightMap/Scroll/Points/Point" + std::to_string(k); };
    for (int k = 1; k <= 30; ++k) {
        manager->Load(k);
        map->Show();
        Frames(1);
        ASSERT_TRUE(Visible(point(k) + "/Ships")) << k;
        const engine::Rect ships = At(point(k) + "/Ships").WorldRect();
        const engine::Rect view = At("FightMap/Scroll").WorldRect();
        EXPECT_GE(ships.x, view.x) << "fight " << k;
        EXPECT_LE(ships.x + ships.width, view.x + view.width) << "fight " << k;
        for (int j = 1; j <= 30; ++j)
            EXPECT_FALSE(Overlap(ships, At(point(j) + "/Level").WorldRect()))
                << "the ships of fight " << k << " cover the number of point " << j;
    }
}

TEST_F(FightPreviewTest, AWinRefreshesTheMap) {
    map->Show();
    // The map is already open here, so it has to pick up the change without a second Show.
    manager->UpdateCurrent(2);
    EXPECT_TRUE(Visible("FightMap/Scroll/Points/Point1/Circle/Check"));
    EXPECT_TRUE(Interactable("FightMap/Scroll/Points/Point2"));
}

// The tutorial's steps 7 to 12, each pointer shown exactly at its step.
TEST_F(FightPreviewTest, TheTutorialWalksThroughTheFirstFight) {
    tutorial->currentStep = TutorialController::STEP_7;
    Own(1, 6);
    Own(1, 1);
    map->Show();
    EXPECT_TRUE(Visible("FightMap/Scroll/Points/Point1/Arrow"));
    Tap("FightMap/Scroll/Points/Point1");
    EXPECT_EQ(tutorial->currentStep, 8);
    // Under the preview, the way back to it should the preview be closed.
    EXPECT_TRUE(Visible("FightMap/Scroll/Points/Point1/Arrow"));
    EXPECT_TRUE(Visible("FightPreview/Panel/Arrow"));
    Tap(kPreviewStart);
    EXPECT_EQ(tutorial->currentStep, 9);
    EXPECT_TRUE(Visible(Card(1) + "/Arrow"));
    EXPECT_FALSE(Visible(Card(2) + "/Arrow"));
    Tap(Card(1));
    EXPECT_EQ(tutorial->currentStep, 10);
    EXPECT_FALSE(Visible(Card(1) + "/Arrow"));
    EXPECT_TRUE(Visible("FightStart/Panel/Wrapper/Arrow"));
    Tap(kStart);
    EXPECT_EQ(tutorial->currentStep, 11);
    Frames(60 * 10);
    ASSERT_TRUE(Visible("FightDone"));
    EXPECT_EQ(tutorial->currentStep, 11);
    Tap("FightDone/Panel/BtnClaim");
    EXPECT_EQ(tutorial->currentStep, TutorialController::STEP_LAST);
    EXPECT_TRUE(tutorial->isDone());
}

// Steps 8 to 11 are played on screens over the map, which a relaunch closes: the map then shows the
// way back in by the current point (fight 1's at step 7, as the first fight), then the preview's start.
TEST_F(FightPreviewTest, EachTutorialStepOfTheFightShowsTheWayBackIn) {
    struct Case {
        std::string name;
        std::int32_t step;
        std::int32_t current;
        int pointed;  // the point with the arrow, 0 for none
        bool previewArrow;
    };
    const Case cases[] = {
        {"step7", 7, 1, 1, false},  {"step8", 8, 1, 1, true},   {"step9", 9, 1, 1, true},
        {"step10", 10, 1, 1, true}, {"step11", 11, 1, 1, true}, {"step11OnFight2", 11, 2, 2, true},
        {"done", 12, 2, 0, false},  {"step6", 6, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->currentStep = c.step;
        manager->Load(c.current);
        map->Show();
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Visible("FightMap/Scroll/Points/Point" + std::to_string(k) + "/Arrow"), k == c.pointed) << k;
        overlays->fightPreview->Show(c.current);
        EXPECT_EQ(Visible("FightPreview/Panel/Arrow"), c.previewArrow);
        overlays->fightPreview->Close();
        Frames(30);
    }
}

TEST_F(FightPreviewTest, ClosingALostFirstFightEndsTheTutorialToo) {
    tutorial->currentStep = TutorialController::STEP_10;
    // A single level 1 ship against fight 3 is meant to lose. It is already in slot 1, so the
    // start button can be tapped without picking a card.
    Own(1, 1, 1);
    Screen().Show(3);
    Tap(kStart);
    Frames(60 * 30);
    ASSERT_EQ(TextAt("FightDone/Panel/Banner"), "Defeat");
    Tap("FightDone/Panel/BtnOk");
    EXPECT_TRUE(tutorial->isDone());
    // Lets the closing run out; the result and the fight screen must both be gone afterwards.
    Frames(30);
    EXPECT_FALSE(Visible("FightDone"));
    EXPECT_FALSE(Visible("FightStart"));
}

// The ship is found with the win itself, so a game closed on "Victory" keeps it; the result still
// lists it as what this win brought.
TEST_F(FightPreviewTest, AWinWithoutLootboxesFindsTheFightsShipAndItsResultListsIt) {
    auto& fight = MakeFight(1);
    Scripts::Data::Ship* ship = ShipController::Instance()->Find(4);
    ship->SetFound(false);
    fight.SetShip(ship);
    Own(1, 20, 1);
    Screen().Show(fight.Id());
    Tap(kStart);
    Frames(60 * 10);
    ASSERT_EQ(TextAt("FightDone/Panel/Banner"), "Victory");
    EXPECT_TRUE(ship->found());
    EXPECT_EQ(TextAt("FightDone/Panel/Rewards/Reward/Name"), ship->shipName);
    Tap("FightDone/Panel/BtnClaim");
    EXPECT_TRUE(ship->found());
}

}  // namespace
}  // namespace fight_screens_test
