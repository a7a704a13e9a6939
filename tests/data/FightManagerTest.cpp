/*
 * Checks that a list of fights is searched by the number in a fight's name, that progress moves
 * forward only, and that chest texts and fight ids come out as expected. The fixture owns the
 * fights, hands the manager bare pointers to them and attaches an event that counts its raises.
 * The progress cases load a starting value, report a fight and then read the result back through
 * both the getter and the save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../CaseName.h"
#include "core/GameEvent.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Lootbox.h"

namespace data_test {
namespace {

using Scripts::Data::Fight;
using Scripts::Data::FightManager;
using Scripts::Data::Lootbox;

class FightManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names are out of order on purpose. Fight 1 sits at index 1 and fight 4 at index 2,
        // so a search by position would return the wrong fight.
        for (const char* name : {"Fight_2", "Fight_1", "Fight_4_boss"}) {
            fights.push_back(std::make_unique<Fight>());
            fights.back()->SetName(name);
        }
        std::vector<Fight*> list;
        for (auto& f : fights) list.push_back(f.get());
        manager.SetFights(list);
        manager.fightUpdate = &update;
    }
    // Members are destroyed in reverse order, so the manager goes before the event and the fights
    // it points to.
    std::vector<std::unique_ptr<Fight>> fights;
    Scripts::Objects::GameEvent update;
    FightManager manager;
};

TEST_F(FightManagerTest, ANewGameMayPlayTheFirstFightOnly) { EXPECT_EQ(manager.getCurrent(), 1); }

TEST_F(FightManagerTest, FindGoesByTheNumberInTheNameAndAMissingFightIsNone) {
    EXPECT_EQ(manager.Find(1), fights[1].get());
    EXPECT_EQ(manager.Find(4), fights[2].get());
    EXPECT_EQ(manager.Find(3), nullptr);
    EXPECT_EQ(manager.Find(0), nullptr);
    EXPECT_EQ(manager.all().size(), 3u);
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
struct UpdateCase {
    const char* name;
    int current;
    int reported;
    int after;
};
class UpdateCurrentTable : public FightManagerTest, public ::testing::WithParamInterface<UpdateCase> {};

// Progress never goes back, and every report is told to the map, changed or not.
TEST_P(UpdateCurrentTable, KeepsTheLargerAndAlwaysRaises) {
    manager.Load(GetParam().current);
    // A count of zero here means the single raise checked below can come from UpdateCurrent alone.
    EXPECT_EQ(update.raiseCount(), 0) << "loading raises nothing";
    manager.UpdateCurrent(GetParam().reported);
    EXPECT_EQ(manager.getCurrent(), GetParam().after);
    EXPECT_EQ(manager.Save(), GetParam().after);
    EXPECT_EQ(update.raiseCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(FightManager, UpdateCurrentTable,
                         ::testing::Values(UpdateCase{"at 5 reported 3", 5, 3, 5},
                                           UpdateCase{"at 5 reported 5", 5, 5, 5},
                                           UpdateCase{"at 5 reported 6", 5, 6, 6},
                                           UpdateCase{"at 1 reported 31", 1, 31, 31},
                                           UpdateCase{"at 7 reported minus 2", 7, -2, 7}),
                         CaseName{});

TEST(Lootbox, DescriptionByTheSizeAndEmptyOutsideTheThree) {
    EXPECT_EQ(Lootbox::Description(Lootbox::Size::Small), "Small Chest");
    EXPECT_EQ(Lootbox::Description(Lootbox::Size::Medium), "Medium Chest");
    EXPECT_EQ(Lootbox::Description(Lootbox::Size::Large), "Large Chest");
    Lootbox box;
    box.size = static_cast<Lootbox::Size>(3);
    EXPECT_EQ(box.Description(), "");
}

TEST(Fight, TheIdIsTheSecondPieceOfTheNameAndANameWithoutOneFails) {
    Fight fight;
    fight.SetName("Fight_4_boss");
    EXPECT_EQ(fight.Id(), 4);
    // The whole second piece has to be a number: it is absent in "Fight", empty in "Fight_", and
    // "Fight_4x" fails although it starts with a digit.
    for (const char* bad : {"Fight", "Fight_", "Fight_x", "Fight_4x"}) {
        fight.SetName(bad);
        EXPECT_THROW((void)fight.Id(), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace data_test
