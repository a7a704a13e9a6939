/*
 * Checks that lootbox and fight files become linked objects in a registry, and that broken files
 * stop the load with a message naming the file and field. The fixture builds a temporary asset
 * folder and registers two ship kinds; a test then adds or spoils files and calls Load or Failure.
 * Loading runs in dependency order: ship kinds are there first, lootboxes refer to them, and
 * fights refer to both. Two parameterised suites cover the bad fields, one for fights and one for
 * lootboxes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../CaseName.h"
#include "core/GameEvent.h"
#include "data/Fight.h"
#include "data/FightLoader.h"
#include "data/FightManager.h"
#include "data/Lootbox.h"
#include "data/LootboxLoader.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"

namespace data_test {
namespace {

using nlohmann::json;
using Scripts::Data::Fight;
using Scripts::Data::FightLoader;
using Scripts::Data::FightManager;
using Scripts::Data::Lootbox;
using Scripts::Data::LootboxLoader;
using Scripts::Data::Ship;

// An asset folder of its own for the running test, with ship kinds Ship_1 (unlocked by fight 1)
// and Ship_2 (by fight 2) already in the registry.
class FightLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("brontavo-fights-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Fights");
        std::filesystem::create_directories(root / "Lootboxes");
        // The kinds are registered directly, without files, and must be there before a load
        // because enemies and rewards are looked up by ship name.
        for (int id : {1, 2}) registry.Add<Ship>("Ship_" + std::to_string(id)).fightUnlock = id;
        // Ship_2 is listed before Ship_1 on purpose: a test expects it at index 0, which shows
        // that rewards keep the order of the file.
        WriteBox("Lootbox_1", json::parse(R"({"size": "Medium", "rewards": [{"ship": "Ship_2", "count": 5},
                                                                           {"ship": "Ship_1", "count": 3}]})"));
        // Fight_1 is left out, although Ship_1 is unlocked by it. A load therefore fails until the
        // test writes that file, and each test that expects success does so first.
        WriteFight("Fight_2", ValidFight());
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The first enemy has no "boss" key, which shows that the flag defaults to false. The
    // bad-field tests start from this object and change one place in it.
    static json ValidFight() {
        return json::parse(R"({"enemies": [{"ship": "Ship_1", "level": 3},
                                            {"ship": "Ship_2", "level": 40, "boss": true}],
                               "rewards": ["Lootbox_1"]})");
    }
    void WriteFight(const std::string& name, const json& data) const {
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // Load runs.
        std::ofstream(root / "Fights" / (name + ".json")) << data.dump();
    }
    void WriteBox(const std::string& name, const json& data) const {
        std::ofstream(root / "Lootboxes" / (name + ".json")) << data.dump();
    }
    // Lootboxes go first because a fight's rewards are names that must resolve to boxes already in
    // the registry.
    void Load() {
        LootboxLoader::LoadAll(registry, root);
        FightLoader::LoadAll(registry, root);
    }
    // Returns the message of the first exception. A load that succeeds gives "no failure", so the
    // searches for a file name then fail and print that text.
    std::string Failure() {
        try {
            Load();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no failure";
    }
    // Usable only after a successful Load, since SetUp does not register a manager.
    FightManager& manager() { return registry.Get<FightManager>(FightLoader::kManagerName); }

    std::filesystem::path root;
    engine::AssetRegistry registry;
};

TEST_F(FightLoaderTest, ReadsFleetsAndRewardsIntoOneManager) {
    WriteFight("Fight_1", json::parse(R"({"enemies": [{"ship": "Ship_1", "level": 1}], "rewards": []})"));
    Load();
    ASSERT_EQ(manager().all().size(), 2u);
    // Fight_2 was written first, in SetUp, yet Fight_1 comes first: the list does not follow the
    // order in which the files were created.
    EXPECT_EQ(manager().all()[0]->name(), "Fight_1");
    // Find takes the fight's id, not its position, so 2 means Fight_2, which sits at index 1.
    const Fight& fight = *manager().Find(2);
    ASSERT_EQ(fight.enemies.size(), 2u);
    // Comparing addresses proves that the enemy points at the registered kind and not at a copy.
    EXPECT_EQ(fight.enemies[0].ship, &registry.Get<Ship>("Ship_1"));
    EXPECT_EQ(fight.enemies[0].level, 3);
    EXPECT_FALSE(fight.enemies[0].boss);
    EXPECT_TRUE(fight.enemies[1].boss);
    ASSERT_EQ(fight.rewards.size(), 1u);
    const Lootbox& box = *fight.rewards[0];
    EXPECT_EQ(box.Id(), 1);
    EXPECT_EQ(box.size, Lootbox::Size::Medium);
    EXPECT_EQ(box.Description(), "Medium Chest");
    ASSERT_EQ(box.rewards.size(), 2u);
    EXPECT_EQ(box.rewards[0].ship, &registry.Get<Ship>("Ship_2"));
    EXPECT_EQ(box.rewards[0].count, 5);
    EXPECT_TRUE(manager().Find(1)->rewards.empty());
    EXPECT_EQ(manager().fightUpdate, registry.Find<Scripts::Objects::GameEvent>("fightUpdate"));
    // Right after loading, the current fight is number 1.
    EXPECT_EQ(manager().getCurrent(), 1);
}

// Cards of a kind nobody has found yet are fine: the kind is found when its lootbox is opened,
// not when the box is loaded.
TEST_F(FightLoaderTest, ARewardOfAKindNeverFoundLoadsAndFindsNothing) {
    WriteFight("Fight_1", json::parse(R"({"enemies": [{"ship": "Ship_1", "level": 1}], "rewards": []})"));
    Load();
    const Ship& unfound = registry.Get<Ship>("Ship_2");
    EXPECT_FALSE(unfound.found());
    // The reward already points at the kind although it has not been found; loading neither finds
    // it nor adds cards to it.
    EXPECT_EQ(registry.Get<Lootbox>("Lootbox_1").rewards[0].ship, &unfound);
    EXPECT_EQ(unfound.shipCardsCount(), 0);
}

TEST_F(FightLoaderTest, TheUnlockedShipIsTheFirstKindNamingTheFight) {
    // Now Ship_2 and Ship_3 both name fight 2, and the lookup must return Ship_2. No kind names
    // fight 3, so its ship is null, which is not an error.
    registry.Add<Ship>("Ship_3").fightUnlock = 2;
    WriteFight("Fight_1", json::parse(R"({"enemies": [{"ship": "Ship_1", "level": 1}], "rewards": []})"));
    WriteFight("Fight_3", ValidFight());
    Load();
    EXPECT_EQ(manager().Find(2)->ship(), &registry.Get<Ship>("Ship_2"));
    EXPECT_EQ(manager().Find(1)->ship(), &registry.Get<Ship>("Ship_1"));
    EXPECT_EQ(manager().Find(3)->ship(), nullptr);
}

TEST_F(FightLoaderTest, AKindWhoseFightIsMissingStopsNamingTheKindsFile) {
    // The message must blame the ship kind's file and not a fight's, because the reference that
    // cannot be resolved is in the kind.
    const std::string message = Failure();  // Ship_1 names fight 1, which is not there
    EXPECT_NE(message.find("Ship_1.json"), std::string::npos) << message;
    EXPECT_NE(message.find("'fightUnlock'"), std::string::npos) << message;
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// One change to a valid fight and the message it must cause. The place is written twice because
// the notations differ: "/enemies/1/ship" in the JSON is reported as "enemies[1].ship".
struct BadFight {
    const char* name;
    const char* pointer;  // json pointer of the field to change
    json value;           // null: the field is removed
    const char* field;    // as the message names it
    const char* fragment;
};
// Only the parameter interface is added, because the fixture already derives from Test and a
// second Test base would be ambiguous.
class FightLoaderBadField : public FightLoaderTest, public ::testing::WithParamInterface<BadFight> {};

TEST_P(FightLoaderBadField, StopsNamingTheFileAndTheField) {
    json data = ValidFight();
    const json::json_pointer at(GetParam().pointer);
    // Removal goes through the parent: for "/rewards" that is the whole document, from which the
    // key "rewards" is erased. Erasing by key needs an object, so a row with a null value must
    // point at a key and not at a list element.
    if (GetParam().value.is_null())
        data[at.parent_pointer()].erase(at.back());
    else
        data[at] = GetParam().value;
    // Only Fight_1 is spoiled and Fight_2 stays valid, so the message has to pick out the right
    // file.
    WriteFight("Fight_1", data);
    const std::string message = Failure();
    EXPECT_NE(message.find("Fight_1.json"), std::string::npos) << message;
    // The quotes make the match exact: 'enemies' is not satisfied by a message about 'enemies[1]'.
    EXPECT_NE(message.find(std::string("'") + GetParam().field + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
}

// A nullptr value becomes a JSON null and so removes the field. A fleet has 1 to 5 enemies, so the
// empty list and the list of six lie just outside both ends. A level of 2.5 is rejected, not
// rounded to an int.
INSTANTIATE_TEST_SUITE_P(
    FightLoader, FightLoaderBadField,
    ::testing::Values(
        BadFight{"enemies missing", "/enemies", nullptr, "enemies", "missing"},
        BadFight{"no enemies", "/enemies", json::array(), "enemies", "1 to 5"},
        BadFight{"six enemies", "/enemies",
                 json::parse(R"([{"ship":"Ship_1","level":1},{"ship":"Ship_1","level":1},
                                {"ship":"Ship_1","level":1},{"ship":"Ship_1","level":1},{"ship":"Ship_1","level":1},
                                {"ship":"Ship_1","level":1}])"),
                 "enemies", "found 6"},
        BadFight{"enemies not a list", "/enemies", "Ship_1", "enemies", "list"},
        BadFight{"enemy not an object", "/enemies/1", 3, "enemies[1]", "object"},
        BadFight{"unknown enemy ship", "/enemies/1/ship", "Ship_9", "enemies[1].ship", "Ship_9"},
        BadFight{"enemy level zero", "/enemies/0/level", 0, "enemies[0].level", "at least 1"},
        BadFight{"enemy level a fraction", "/enemies/0/level", 2.5, "enemies[0].level", "int"},
        BadFight{"boss not a flag", "/enemies/1/boss", "yes", "enemies[1].boss", "true or false"},
        BadFight{"rewards missing", "/rewards", nullptr, "rewards", "missing"},
        BadFight{"unknown lootbox", "/rewards/0", "Lootbox_7", "rewards[0]", "Lootbox_7"},
        BadFight{"reward not a name", "/rewards/0", 1, "rewards[0]", "string"}),
    CaseName{});

TEST_F(FightLoaderTest, ATakenIdStops) {
    WriteFight("Fight_1", ValidFight());
    // Both names give id 1, since the leading zero does not count. The message expects Fight_01 to
    // hold the id already, so it must be loaded before Fight_1 whatever order the files were
    // written in.
    WriteFight("Fight_01", ValidFight());
    const std::string message = Failure();
    EXPECT_NE(message.find("Fight_1.json: Id 1 is taken by Fight_01"), std::string::npos) << message;
}

TEST_F(FightLoaderTest, ANameWithoutANumberStops) {
    // The id comes from the part of the file name after the underscore, so a name without one
    // cannot be given an id.
    WriteFight("Battle", ValidFight());
    const std::string message = Failure();
    EXPECT_NE(message.find("Battle.json"), std::string::npos) << message;
    EXPECT_NE(message.find("no '_'"), std::string::npos) << message;
}

// Unlike BadFight, a row holds the complete file. The text must still be well-formed JSON, because
// the test parses it before the loader runs and outside the try block.
struct BadBox {
    const char* name;
    const char* text;
    const char* field;
    const char* fragment;
};
class LootboxLoaderBadField : public FightLoaderTest, public ::testing::WithParamInterface<BadBox> {};

TEST_P(LootboxLoaderBadField, StopsNamingTheFileAndTheField) {
    // Lootbox_1 from SetUp remains valid next to this file, so the message must name the broken
    // one.
    WriteBox("Lootbox_2", json::parse(GetParam().text));
    std::string message;
    try {
        // Only the lootbox loader is called, not Load, so the absent Fight_1 plays no part in the
        // result.
        LootboxLoader::LoadAll(registry, root);
        // Reached only when nothing was thrown; the searches below then fail and show this text.
        message = "no failure";
    } catch (const std::exception& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("Lootbox_2.json"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("'") + GetParam().field + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
}

// A lootbox needs at least one reward, while a fight may have an empty list. A count of zero and
// an absent count are separate faults with different messages, "at least 1" and "missing", both
// reported at "rewards[0].count".
INSTANTIATE_TEST_SUITE_P(
    LootboxLoader, LootboxLoaderBadField,
    ::testing::Values(
        BadBox{"unknown size", R"({"size": "Huge", "rewards": [{"ship": "Ship_1", "count": 1}]})", "size",
               "Huge"},
        BadBox{"no rewards", R"({"size": "Small", "rewards": []})", "rewards", "at least one"},
        BadBox{"rewards missing", R"({"size": "Small"})", "rewards", "missing"},
        BadBox{"unknown reward ship", R"({"size": "Small", "rewards": [{"ship": "Ship_7", "count": 1}]})",
               "rewards[0].ship", "no ship kind named 'Ship_7'"},
        BadBox{"reward count zero", R"({"size": "Small", "rewards": [{"ship": "Ship_1", "count": 0}]})",
               "rewards[0].count", "at least 1"},
        BadBox{"reward count missing", R"({"size": "Small", "rewards": [{"ship": "Ship_1"}]})",
               "rewards[0].count", "missing"}),
    CaseName{});

}  // namespace
}  // namespace data_test
