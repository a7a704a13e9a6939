/*
 * Checks the sailing ship: its path, its sprites and progress display, when a loop pays, and how
 * taps, levels, saved positions and video time start or move a loop. Sail docks a ship of a chosen
 * level, and the tests then either play frames with Run or jump inside the loop with Goto on its
 * sequence. A loop lasts 10 s, 5 out and 5 back, and pays the ship's capacity at its end. Level 20
 * is the dividing line: from there loops follow one another by themselves, below it each loop
 * waits for a tap.
 */
#include "../CaseName.h"
#include "PortTestScene.h"
#include "core/Utils.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/ParticleSystem.h"

namespace ports_test {
namespace {

class ShipMapTest : public PortTestScene {
protected:
    // Stores the dock, kind and ship for later checks, so it is meant to be called once per test.
    // Below level 20 the returned ship is at rest; from 20 on it starts with the next frame.
    ShipMap& Sail(Position position, int level, float lastMapUpdate = 0, int distance = 100) {
        dock = &MakeDock("Port_1", Size::Small, 0, position);
        kind = &MakeKind("Ship_1", 10, distance);
        ship = &MakeShip(*kind, level);
        return Docked(*dock, *ship, lastMapUpdate);
    }
    // Goes through the button and not straight to the ship's method, so the connection between the
    // two is tested as well.
    void Tap(ShipMap& sailing) { sailing.GetComponent<engine::Button>()->Click(); }
    // Adds the capacity once per loop, the way the wallet receives it. It uses the present level,
    // so it fits only if the ship was not upgraded after a payout.
    [[nodiscard]] LargeNumber Paid(int loops) const {
        LargeNumber total;
        for (int i = 0; i < loops; ++i) total = total + ship->Capacity();
        return total;
    }
    PortMap* dock = nullptr;
    Scripts::Data::Ship* kind = nullptr;
    ShipUser* ship = nullptr;
};

struct AngleCase {
    int dist;
    float degrees;
    engine::Vec2 expected;
};

// Angles are in degrees, counted from the x axis. For 335 at 30 degrees, x is 335 * 0.8660254 and
// y is 335 * 0.5 = 167.5. The odd last digits, such as 150.00002, come from computing in single
// precision and belong to the expected result.
TEST(ShipMapAngles, Vector2FromAngleInSinglePrecision) {
    for (const AngleCase& c :
         {AngleCase{300, 150, {-259.80762f, 150.00002f}}, AngleCase{300, 330, {259.8076f, -150.00006f}},
          AngleCase{100, 0, {100, 0}}, AngleCase{335, 30, {335 * 0.8660254f, 167.5f}}}) {
        const engine::Vec2 v = ShipMap::Vector2FromAngle(c.dist, c.degrees);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.dist << "@" << c.degrees;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.dist << "@" << c.degrees;
    }
}

TEST_F(ShipMapTest, CreationPicksTheFirstSpriteByDockPosition) {
    // One kind serves all three ships, so the sprite can differ only through the dock's position.
    auto& shared = MakeKind("Ship_1");
    int n = 0;
    for (auto [position, sprite] : {std::pair{Position::Left, "right"}, std::pair{Position::Right, "left"},
                                    std::pair{Position::Center, "forward"}}) {
        PortMap& port = MakeDock("Port_" + std::to_string(++n), Size::Small, 0, position);
        ShipMap& sailing = Docked(port, MakeShip(shared));
        EXPECT_EQ(sailing.image->sprite, sprite);
        EXPECT_EQ(sailing.portMap(), &port);
        // The ship hangs under the ship point, so its own position is zero when it lies in the
        // dock. The wake is simulated in the same space.
        EXPECT_EQ(sailing.gameObject().parent(), port.shipPoint);
        EXPECT_EQ(sailing.particleSystem->simulationSpace, port.shipPoint);
        EXPECT_FALSE(port.txtTime->gameObject().activeSelf());
    }
}

struct CenterCase {
    float at;
    bool backwards;
    float fill;
    // The label shows whole seconds left, rounded down: at 2.4 s of 10 the rest is 7.6, shown as
    // 7, and at 9.9 s it is 0 although the loop still runs.
    int remaining;
    const char* sprite;
};

TEST_F(ShipMapTest, CenterLoopPositionsFillAndTimeLabel) {
    ShipMap& sailing = Sail(Position::Center, 1);
    // A level 1 ship rests, so without the tap there would be no path or sequence to look at.
    Tap(sailing);
    ASSERT_TRUE(sailing.running());
    ASSERT_EQ(sailing.path().size(), 2U);
    EXPECT_FLOAT_EQ(sailing.path()[1].x, ShipMap::Vector2FromAngle(335, 30).x);
    EXPECT_FLOAT_EQ(sailing.sequence()->Duration(true), 10.0f);
    // The turn comes at 5 s, so the first two cases lie on the way out and the last two on the way
    // back. The fill does not turn with the ship: it is the time over 10, such as 0.55 at 5.5 s.
    for (const CenterCase& c :
         {CenterCase{0.5f, false, 0.05f, 9, "forward"}, CenterCase{2.4f, false, 0.24f, 7, "forward"},
          CenterCase{5.5f, true, 0.55f, 4, "backward"}, CenterCase{9.9f, true, 0.99f, 0, "backward"}}) {
        sailing.sequence()->Goto(c.at, true);
        EXPECT_NEAR(sailing.lastUpdate(), c.at, 1e-4) << c.at;
        EXPECT_EQ(sailing.backwards(), c.backwards) << c.at;
        EXPECT_NEAR(dock->fullTime->fillAmount, c.fill, 1e-5) << c.at;
        EXPECT_EQ(dock->txtTime->text, Scripts::Utils::formatDuration(c.remaining)) << c.at;
        EXPECT_EQ(sailing.image->sprite, c.sprite) << c.at;
    }
    // The furthest jump was 9.9 s, short of the end, so nothing may have been paid.
    EXPECT_EQ(Credits(), LargeNumber(0));
}

TEST_F(ShipMapTest, OutAndBackAlongTheCenterPathInTenSeconds) {
    ShipMap& sailing = Sail(Position::Center, 1);
    Tap(sailing);
    // Twenty frames of 0.25 s bring the ship exactly to the turning point.
    Run(5.0f);
    const engine::Vec2 far = sailing.path()[1];
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, far.x, 1e-3);
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.y, far.y, 1e-3);
    Run(4.5f);
    EXPECT_EQ(Credits(), LargeNumber(0));
    Run(0.5f);
    EXPECT_EQ(Credits(), Paid(1));
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, 0, 1e-3);
    EXPECT_EQ(dock->moneyDrop->text, "+" + Scripts::Utils::FormatNumber(ship->Capacity()));
    EXPECT_TRUE(dock->moneyDrop->gameObject().activeSelf());
}

TEST_F(ShipMapTest, LevelTwentyPaysOncePerRoundTrip) {
    ShipMap& sailing = Sail(Position::Center, 20);
    // The first loop starts one frame after docking, so the checks keep half a second away from
    // each payout: nothing at 9.5 s, one at 10.5 s, still one at 19.5 s, two at 20.5 s.
    Run(9.5f);
    EXPECT_EQ(Credits(), LargeNumber(0));
    EXPECT_TRUE(sailing.running());
    Run(1.0f);
    EXPECT_EQ(Credits(), Paid(1));
    Run(9.0f);
    EXPECT_EQ(Credits(), Paid(1));
    Run(1.0f);
    EXPECT_EQ(Credits(), Paid(2));
    EXPECT_TRUE(dock->txtTime->gameObject().activeSelf());
}

TEST_F(ShipMapTest, LeftDockPathAndLinearFirstLeg) {
    ShipMap& sailing = Sail(Position::Left, 1);
    Tap(sailing);
    const auto& path = sailing.path();
    ASSERT_EQ(path.size(), 3U);
    // The first leg is 300 long at 330 degrees, and the second adds 35 at 30 degrees: 259.81 +
    // 30.31 = 290.12 and -150 + 17.5 = -132.5.
    EXPECT_FLOAT_EQ(path[1].x, 259.8076f);
    EXPECT_FLOAT_EQ(path[1].y, -150.00006f);
    EXPECT_FLOAT_EQ(path[2].x, 290.1185f);
    EXPECT_FLOAT_EQ(path[2].y, -132.50006f);
    // The ship point's place in the dock measures the first leg.
    EXPECT_FLOAT_EQ(path[0].x, 60.0f);
    EXPECT_FLOAT_EQ(path[0].y, 40.0f);
    const float first = engine::Vec2::Distance(path[0], path[1]);
    const float second = engine::Vec2::Distance(path[1], path[2]);
    // The legs share the 5 s by length. They measure about 275.7 and 35, so the first takes about
    // 4.44 s.
    const float firstTime = first / (first + second) * 5.0f;
    sailing.sequence()->Goto(firstTime * 0.5f, true);
    // Half of path[1], not the middle between path[0] and path[1]: the ship starts at zero under
    // the ship point, and path[0] serves only to measure the leg.
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, path[1].x * 0.5f, 1e-2)
        << "linear: halfway at half time";
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.y, path[1].y * 0.5f, 1e-2);
    EXPECT_EQ(sailing.image->sprite, "right");
    sailing.sequence()->Goto(firstTime, true);
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, path[1].x, 1e-2);
    sailing.sequence()->Goto(firstTime + (5.0f - firstTime) * 0.25f, true);
    EXPECT_EQ(sailing.image->sprite, "forward");
    // The second leg is eased and not linear, so after a quarter of its time the ship has covered
    // only 4 * 0.25^3 = 0.0625 of the way.
    const float quarter = 4 * 0.25f * 0.25f * 0.25f;  // in-out cubic at a quarter
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, path[1].x + (path[2].x - path[1].x) * quarter,
                1e-2);
    sailing.sequence()->Goto(5.0f, true);
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, path[2].x, 1e-2);
    // The way back mirrors the way out: the second leg comes first and ends at 10 s minus
    // firstTime, then the first leg fills the rest. Both jumps land in the middle of a leg.
    sailing.sequence()->Goto(5.0f + (5.0f - firstTime) * 0.5f, true);
    EXPECT_EQ(sailing.image->sprite, "backward") << "back along the second leg";
    sailing.sequence()->Goto(10.0f - firstTime * 0.5f, true);
    EXPECT_EQ(sailing.image->sprite, "left");
    EXPECT_NEAR(sailing.gameObject().rect.anchoredPosition.x, path[1].x * 0.5f, 1e-2);
}

TEST_F(ShipMapTest, RightDockHeadsUpLeftFirst) {
    ShipMap& sailing = Sail(Position::Right, 1);
    Tap(sailing);
    ASSERT_EQ(sailing.path().size(), 3U);
    EXPECT_FLOAT_EQ(sailing.path()[1].x, -259.80762f);
    // The mirror image of the left dock: 300 at 150 degrees, then 35 at the same angle, which adds
    // 35 * 0.5 = 17.5 to y.
    EXPECT_FLOAT_EQ(sailing.path()[2].y, 150.00002f + 17.5f);
    sailing.sequence()->Goto(0.5f, true);
    EXPECT_EQ(sailing.image->sprite, "left");
    sailing.sequence()->Goto(9.9f, true);
    EXPECT_EQ(sailing.image->sprite, "right");
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct RestCase {
    const char* name;
    int step;
    int stepAfterTap;
};
class RestingShipTable : public ShipMapTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingShipTable, BelowTwentyRestsAndATapStartsTheNextLoop) {
    ShipMap& sailing = Sail(Position::Center, 19);
    Run(1.0f);
    EXPECT_FALSE(sailing.running()) << "below level 20 a loop waits for a tap";
    Tap(sailing);
    // One frame more than the loop needs, so the payout and the return to rest are both done when
    // the checks run.
    Run(10.25f);
    EXPECT_EQ(Credits(), Paid(1));
    EXPECT_FALSE(sailing.running());
    EXPECT_FLOAT_EQ(sailing.lastUpdate(), 0.0f);
    EXPECT_FALSE(dock->txtTime->gameObject().activeSelf());
    EXPECT_FALSE(dock->progressIndicator()->activeSelf());
    EXPECT_FLOAT_EQ(dock->fullTime->fillAmount, 0.0f);
    // Set only after the first loop, so the earlier tap cannot have moved the step and the second
    // tap alone is measured.
    SetStep(GetParam().step);
    Tap(sailing);
    EXPECT_TRUE(sailing.running());
    EXPECT_TRUE(dock->txtTime->gameObject().activeSelf());
    EXPECT_EQ(Step(), GetParam().stepAfterTap);
}

// Only step 1 moves on, to 2. The other rows make sure that a tap does not push the tutorial
// forward at any other point.
INSTANTIATE_TEST_SUITE_P(ShipMap, RestingShipTable,
                         ::testing::Values(RestCase{"step 1", 1, 2}, RestCase{"step 0", 0, 0},
                                           RestCase{"step 2", 2, 2}, RestCase{"step 5", 5, 5}),
                         CaseName{});

TEST_F(ShipMapTest, TappingARunningShipDoesNothing) {
    ShipMap& sailing = Sail(Position::Center, 1);
    SetStep(1);
    Tap(sailing);
    EXPECT_EQ(Step(), 2);
    Run(3.0f);
    auto loop = sailing.sequence();
    // The step is put back to 1, the only one a tap can advance, so a tap wrongly accepted would
    // show as 2. The same sequence and an unchanged time of 3 s show that the loop was not
    // restarted.
    SetStep(1);
    Tap(sailing);
    EXPECT_EQ(Step(), 1) << "a running ship's tap is no tutorial action";
    EXPECT_EQ(sailing.sequence(), loop);
    EXPECT_NEAR(sailing.lastUpdate(), 3.0f, 1e-4);
}

TEST_F(ShipMapTest, ResumesAtTheSavedPositionOnItsFirstFrameFromLevelTwenty) {
    ShipMap& sailing = Sail(Position::Center, 20, 3.0f);
    EXPECT_FALSE(sailing.running()) << "the first loop starts one frame later";
    // A frame of zero length lets the ship do its first-frame work without moving the loop, so the
    // saved 3 s can be read exactly, with a fill of 3 / 10.
    scene.Frame(0);
    EXPECT_TRUE(sailing.running());
    EXPECT_NEAR(sailing.lastUpdate(), 3.0f, 1e-4);
    EXPECT_NEAR(dock->fullTime->fillAmount, 0.3f, 1e-5);
}

TEST_F(ShipMapTest, BelowTwentyHoldsTheSavedPositionUntilTapped) {
    ShipMap& sailing = Sail(Position::Center, 5, 3.0f);
    Run(2.0f);
    EXPECT_FALSE(sailing.running());
    EXPECT_FLOAT_EQ(sailing.lastUpdate(), 3.0f);
    Tap(sailing);
    EXPECT_NEAR(sailing.lastUpdate(), 3.0f, 1e-4);
    // Seven seconds complete the loop only if the tap took it up at 3 s; started from zero it
    // would not have paid yet.
    Run(7.0f);
    EXPECT_EQ(Credits(), Paid(1));
}

TEST_F(ShipMapTest, VideoPastTheEndPaysOnceAndCarriesTheRest) {
    ShipMap& sailing = Sail(Position::Center, 20);
    scene.Frame(0);
    sailing.sequence()->Goto(8.0f, true);
    sailing.AddVideoTime(25);  // 25 mod 10 = 5: 8 + 5 = 13, 3 s past the end
    EXPECT_EQ(Credits(), Paid(1));
    EXPECT_TRUE(sailing.running());
    EXPECT_NEAR(sailing.lastUpdate(), 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(sailing.videoAddTime(), 0.0f);
    // From 3 s this reaches 9.75 s, just before the end. The next half second passes 10 s and
    // brings the second payout.
    Run(6.75f);
    EXPECT_EQ(Credits(), Paid(1));
    Run(0.5f);
    EXPECT_EQ(Credits(), Paid(2));
}

TEST_F(ShipMapTest, VideoWithinTheLoopMovesItOn) {
    ShipMap& sailing = Sail(Position::Center, 20);
    scene.Frame(0);
    sailing.sequence()->Goto(2.0f, true);
    // 24 mod 10 = 4, and 2 + 4 = 6 s, which lies past the turn at 5 s but before the end, so the
    // ship heads back and nothing is paid.
    sailing.AddVideoTime(24);  // 4 s after the whole trips
    EXPECT_NEAR(sailing.lastUpdate(), 6.0f, 1e-4);
    EXPECT_TRUE(sailing.backwards());
    EXPECT_EQ(Credits(), LargeNumber(0));
}

TEST_F(ShipMapTest, VideoBelowTwentyPaysTheLoopAndKeepsTheRestForTheTap) {
    ShipMap& sailing = Sail(Position::Center, 19);
    Tap(sailing);
    sailing.sequence()->Goto(8.0f, true);
    // As above, 8 + 5 = 13 s ends the loop and leaves 3 s over. At level 19 no new loop may start,
    // so the rest is kept in videoAddTime until the tap uses it as its starting point and clears
    // it.
    sailing.AddVideoTime(25);
    EXPECT_EQ(Credits(), Paid(1));
    EXPECT_FALSE(sailing.running());
    EXPECT_NEAR(sailing.videoAddTime(), 3.0f, 1e-4);
    Tap(sailing);
    EXPECT_NEAR(sailing.lastUpdate(), 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(sailing.videoAddTime(), 0.0f);
}

TEST_F(ShipMapTest, VideoOnARestingShipIsKeptForItsNextLoopUpToOneLoop) {
    ShipMap& sailing = Sail(Position::Center, 5);
    sailing.AddVideoTime(4);
    EXPECT_FLOAT_EQ(sailing.videoAddTime(), 4.0f);
    EXPECT_EQ(Credits(), LargeNumber(0)) << "a resting ship earns nothing during the video";
    // 4 + 9 = 13 is cut to 10, the length of one loop. The tap therefore starts at the very end of
    // the loop, pays once and leaves the ship at rest.
    sailing.AddVideoTime(9);
    EXPECT_FLOAT_EQ(sailing.videoAddTime(), 10.0f) << "at most the rest of one loop";
    Tap(sailing);
    EXPECT_EQ(Credits(), Paid(1)) << "the tap completes that loop at once, once";
    EXPECT_FALSE(sailing.running());
}

TEST_F(ShipMapTest, UpgradeToTwentyStartsARestingShip) {
    ShipMap& sailing = Sail(Position::Center, 19);
    sailing.OnUpgrade();
    EXPECT_FALSE(sailing.running());
    // OnUpgrade looks at the ship's level, so the level has to reach 20 before the call. The
    // earlier call at 19 shows that the notice alone starts nothing.
    ship->Upgrade();
    sailing.OnUpgrade();
    EXPECT_TRUE(sailing.running());
    auto loop = sailing.sequence();
    sailing.OnUpgrade();
    EXPECT_EQ(sailing.sequence(), loop) << "a running loop is not restarted";
}

TEST_F(ShipMapTest, AnUpgradeInTheFrameOfAnUndockingIsIgnoredByTheLeavingShip) {
    ShipMap& sailing = Sail(Position::Center, 19);
    // The upgrade reaches the sailing ship through a listener, as the scene's wiring adds one.
    auto& upgraded = assets.Add<Scripts::Objects::GameEvent>("upgraded");
    auto& listener = sailing.gameObject().AddComponent<Scripts::GameEventListener>();
    listener.SetEvent(&upgraded);
    listener.AddResponse([&sailing] { sailing.OnUpgrade(); });
    // The order matters: the ship must still exist but be undocked when the upgrade to level 20
    // arrives. Without a check for that, the leaving ship would start a loop.
    dock->RemoveShip();  // the sailing object goes at the end of the frame
    ship->Upgrade();
    upgraded.Rais();
    EXPECT_FALSE(sailing.running());
    Run(0.25f);
    // The frame has ended, so the sailing object is gone and the dock no longer points to it.
    EXPECT_EQ(dock->shipMap(), nullptr);
}

TEST_F(ShipMapTest, StopKillsTheLoopWithoutPaying) {
    ShipMap& sailing = Sail(Position::Center, 20);
    Run(4.0f);
    sailing.Stop();
    // The loop had 6 s left, so these 10 s would have paid if it were still alive.
    Run(10.0f);
    EXPECT_EQ(Credits(), LargeNumber(0));
    // After Stop, running() says nothing about whether a loop is being played.
    EXPECT_TRUE(sailing.running()) << "Stop leaves running as it was";
}

TEST_F(ShipMapTest, TutorialArrowShowsAtStepOne) {
    ShipMap& sailing = Sail(Position::Center, 1);
    // The steps on either side of 1 are tried after it, so the arrow must also be hidden again and
    // not only shown.
    for (auto [step, shown] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        SetStep(step);
        sailing.CheckTutorial();
        EXPECT_EQ(sailing.tutorialArrow->activeSelf(), shown) << step;
    }
}

}  // namespace
}  // namespace ports_test
