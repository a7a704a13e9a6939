/*
 * Drives a row of docks through PortController to check which docks a load leaves bought and which
 * one it puts on offer, which ids a save returns, and which dock GETFree hands out. Each test
 * first calls MakeRow, which fills docks and controller, and most then call Load with the ids of a
 * save. Ids count from 1 while docks is indexed from 0, so id 3 is docks[2]. A table at the end
 * runs GETFree over one fixed row.
 */
#include "../CaseName.h"
#include "PortTestScene.h"

namespace ports_test {
namespace {

class PortControllerTest : public PortTestScene {
protected:
    // To be called once per test: it appends to docks, so a second call would hand the controller
    // both rows, with the names Port_1 onwards repeated.
    void MakeRow(const std::vector<Size>& sizes) {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            docks.push_back(
                &MakeDock("Port_" + std::to_string(i + 1), sizes[i], 100.0 * static_cast<double>(i)));
        controller = &MakeController(docks);
    }
    // One flag per dock in row order, so a single comparison covers the whole row, including the
    // docks that should not have changed.
    [[nodiscard]] std::vector<bool> Bought() const {
        std::vector<bool> out;
        for (auto* d : docks) out.push_back(d->purchased());
        return out;
    }
    [[nodiscard]] std::vector<bool> Offered() const {
        std::vector<bool> out;
        for (auto* d : docks) out.push_back(d->purchaseButton->gameObject().activeSelf());
        return out;
    }
    std::vector<PortMap*> docks;
    PortController* controller = nullptr;
};

// An empty list is a new game: the first dock comes bought without being named, and a save then
// lists it.
TEST_F(PortControllerTest, NewGameBuysOnlyTheFirstDockAndOffersTheSecond) {
    MakeRow({Size::Small, Size::Small, Size::Medium});
    controller->Load({});
    EXPECT_EQ(Bought(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Offered(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(controller->PurchasedCount(), 1);
    EXPECT_EQ(controller->Save(), std::vector<std::int64_t>{1});
}

TEST_F(PortControllerTest, LoadingOneAndTwoMarksTheFirstDockTwice) {
    MakeRow({Size::Small, Size::Small, Size::Medium, Size::Small});
    // Attached before the load, or the events raised during it would be missed.
    EventCounter first;
    first.Attach(docks[0]->gameObject(), *docks[0]->purchasedEvent);
    EventCounter sound;
    sound.Attach(docks[0]->gameObject(), *docks[0]->purchasedSoundEvent);
    controller->Load({1, 2});
    EXPECT_EQ(Bought(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false, true, false}));
    // The first dock is marked once on every load and once more because the list names id 1; the
    // save still lists it a single time.
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(sound.count, 0) << "loading is not a purchase: no sound";
    EXPECT_EQ(controller->Save(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(controller->GetPurchased(), (std::vector<PortMap*>{docks[0], docks[1]}));
}

TEST_F(PortControllerTest, LoadLeavesUnnamedDocksAndSkipsUnknownIds) {
    MakeRow({Size::Small, Size::Small, Size::Medium});
    // The offer goes to the dock after the last bought one, so the gap left at dock 2 is not
    // offered.
    controller->Load({3, 99});
    EXPECT_EQ(Bought(), (std::vector<bool>{true, false, true}));
    // The last bought dock is the third: nothing follows it, so nothing more is offered.
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false, false}));
}

// A load over a game that had bought more docks (an import of an older save, the backup after a
// damaged file) leaves only the save's docks bought, offers the one after them, and no dock of
// the old game holds a ship or answers as free.
TEST_F(PortControllerTest, ALoadOverAGameWithMoreDocksLeavesOnlyTheSavesDocksBought) {
    MakeRow({Size::Small, Size::Small, Size::Small, Size::Small});
    controller->Load({1, 2, 3});
    ShipUser& ship = MakeShip(MakeKind("Ship_1"));
    Docked(*docks[2], ship);
    ASSERT_EQ(Offered(), (std::vector<bool>{false, false, false, true}));
    controller->Load({1});
    EXPECT_EQ(Bought(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Offered(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(ship.port, nullptr);
    EXPECT_FALSE(docks[2]->HasShip());
    // Only a bought dock shows this button.
    EXPECT_FALSE(docks[1]->inventoryButton->gameObject().activeSelf());
    EXPECT_EQ(controller->GETFree(Size::Small), docks[0]);
    EXPECT_EQ(controller->Save(), std::vector<std::int64_t>{1});
}

TEST_F(PortControllerTest, LoadUndocksTheShipsOfBoughtDocks) {
    MakeRow({Size::Small, Size::Small});
    ShipUser& ship = MakeShip(MakeKind("Ship_1"));
    Docked(*docks[0], ship);
    controller->Load({1});
    // Undocking clears both ends of the link, the dock's and the ship's.
    EXPECT_FALSE(docks[0]->HasShip());
    EXPECT_EQ(ship.port, nullptr);
    EXPECT_TRUE(docks[0]->inventoryButton->gameObject().activeSelf());
}

TEST_F(PortControllerTest, OfferingAfterTheLastDockDoesNothing) {
    MakeRow({Size::Small, Size::Small});
    controller->Load({1, 2});
    // With every dock bought there is no next one, and the call must cope with the end of the row.
    controller->OnPortPurchased();
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false}));
}

TEST_F(PortControllerTest, GetFindsDocksByIdAndAnswersNullForAnUnknownOne) {
    MakeRow({Size::Small, Size::Medium});
    EXPECT_EQ(controller->Get(2), docks[1]);
    EXPECT_EQ(controller->Get(1), docks[0]);
    EXPECT_EQ(controller->Get(7), nullptr);
}

TEST_F(PortControllerTest, GetFreePrefersTheLastTappedDockOfTheSameSize) {
    MakeRow({Size::Small, Size::Medium, Size::Small, Size::Small});
    controller->Load({1, 2, 3, 4});
    // The first dock is free as well and would be the answer without this tap.
    docks[2]->ShowInventory();  // the third dock, the second small one
    EXPECT_EQ(controller->lastFree, docks[2]);
    EXPECT_EQ(controller->GETFree(Size::Small), docks[2]);
    ShipUser& ship = MakeShip(MakeKind("Ship_1"));
    docks[2]->SetShip(&ship, 0);
    EXPECT_EQ(controller->lastFree, nullptr) << "docking there clears it";
    EXPECT_EQ(controller->GETFree(Size::Small), docks[0]);
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct FreeCase {
    const char* name;
    std::vector<std::int64_t> bought;
    // This, occupied and expected are indexes into docks, while bought holds ids.
    int lastFreeIndex;  // -1: none
    std::vector<int> occupied;
    Size size;
    int expected;  // index, -1: none
};

class GetFreeTable : public PortControllerTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(GetFreeTable, FindsTheDock) {
    const FreeCase& c = GetParam();
    MakeRow({Size::Small, Size::Medium, Size::Small, Size::Medium});
    controller->Load(c.bought);
    auto& kind = MakeKind("Ship_1");
    // Ships dock after the load because loading empties the docks.
    for (int i : c.occupied) docks[static_cast<std::size_t>(i)]->SetShip(&MakeShip(kind), 0);
    if (c.lastFreeIndex >= 0) controller->lastFree = docks[static_cast<std::size_t>(c.lastFreeIndex)];
    PortMap* expected = c.expected < 0 ? nullptr : docks[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(controller->GETFree(c.size), expected) << c.name;
}

// The row is small, medium, small, medium. With ids 1, 2 and 3 bought and index 0 occupied, index
// 1 has the wrong size, so a small ship gets index 2. With all four bought, a medium ship would
// get index 1, but lastFree at 3 goes first.
INSTANTIATE_TEST_SUITE_P(
    PortController, GetFreeTable,
    ::testing::Values(FreeCase{"first free small", {1, 2, 3}, -1, {}, Size::Small, 0},
                      FreeCase{"an occupied dock is skipped", {1, 2, 3}, -1, {0}, Size::Small, 2},
                      FreeCase{"an unbought dock is skipped", {1, 2}, -1, {}, Size::Medium, 1},
                      FreeCase{"an unbought medium is never found", {1, 3}, -1, {}, Size::Medium, -1},
                      FreeCase{"lastFree of another size is ignored", {1, 2, 3, 4}, 3, {}, Size::Small, 0},
                      FreeCase{"lastFree of the size wins", {1, 2, 3, 4}, 3, {}, Size::Medium, 3},
                      FreeCase{"every small dock is full", {1, 2, 3}, -1, {0, 2}, Size::Small, -1},
                      FreeCase{"no dock of that size", {1, 2, 3, 4}, -1, {}, Size::Large, -1}),
    CaseName{});

}  // namespace
}  // namespace ports_test
