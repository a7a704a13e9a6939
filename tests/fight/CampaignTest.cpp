#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/Fight.h"
#include "data/FightLoader.h"
#include "data/FightManager.h"
#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "CampaignProbe.h"
#include "scene/GameAssets.h"

namespace fight_test {
namespace {

using Scripts::Data::Fight;
using Scripts::Data::FightManager;
using Scripts::Data::Lootbox;
using Scripts::Data::Ship;

// The authored campaign of the game itself.
class Campaign : public ::testing::Test {
protected:
    void SetUp() override { scene::LoadGameAssets(registry, BRONTAVO_ASSET_DIR); }

    [[nodiscard]] const FightManager& manager() const {
        return registry.Get<FightManager>(Scripts::Data::FightLoader::kManagerName);
    }
    [[nodiscard]] Fight& fight(int id) const { return *manager().Find(id); }
    [[nodiscard]] Ship& ship(int id) const { return registry.Get<Ship>("Ship_" + std::to_string(id)); }
    // The kinds the player can own when fight `id` comes up: those the fights before it found,
    // as their unlock or as cards in their lootboxes.
    [[nodiscard]] std::vector<Ship*> KindsBefore(int id) const {
        std::set<const Ship*> rewarded;
        for (int before = 1; before < id; ++before)
            for (const Lootbox* box : fight(before).rewards)
                for (const auto& reward : box->rewards) rewarded.insert(reward.ship);
        std::vector<Ship*> out;
        for (Ship* s : registry.All<Ship>())
            if (s->Id() == 1 || s->fightUnlock < id || rewarded.count(s)) out.push_back(s);
        return out;
    }
    // The lowest level that wins among the kinds found so far, and the kind that needs it.
    [[nodiscard]] std::pair<Ship*, std::int32_t> Easiest(int id) const {
        std::pair<Ship*, std::int32_t> best{nullptr, 0};
        for (Ship* s : KindsBefore(id)) {
            const auto level = CampaignProbe::LevelNeeded(fight(id), *s);
            if (level && (!best.first || *level < best.second)) best = {s, *level};
        }
        return best;
    }

    engine::AssetRegistry registry;
};

TEST_F(Campaign, ThirtyNumberedFightsOfOneToFiveEnemiesBossEveryFifth) {
    ASSERT_GE(manager().all().size(), 30u);
    std::size_t lastSize = 1;
    for (int id = 1; id <= 30; ++id) {
        ASSERT_NE(manager().Find(id), nullptr) << id;
        const auto& enemies = fight(id).enemies;
        EXPECT_GE(enemies.size(), lastSize) << "fleets never shrink, fight " << id;
        lastSize = enemies.size();
        int bosses = 0;
        for (const auto& e : enemies) bosses += e.boss ? 1 : 0;
        EXPECT_EQ(bosses > 0, id % 5 == 0) << id;
    }
    EXPECT_EQ(fight(1).enemies.size(), 1u);
    EXPECT_EQ(fight(30).enemies.size(), 5u);
}

// Levels rise from fight to fight; a boss fight tops every fight before it, and the fight after a
// boss may ease off below the boss but not below the fight before the boss.
TEST_F(Campaign, EnemyLevelsRise) {
    const auto top = [this](int id) {
        std::int32_t level = 0;
        for (const auto& e : fight(id).enemies) level = std::max(level, e.level);
        return level;
    };
    std::int32_t highest = 0, lastOrdinary = 0;
    for (int id = 1; id <= 30; ++id) {
        if (id % 5 == 0) {
            EXPECT_GT(top(id), highest) << id;
        } else {
            EXPECT_GE(top(id), lastOrdinary) << id;
            lastOrdinary = top(id);
        }
        highest = std::max(highest, top(id));
    }
}

TEST_F(Campaign, EveryKindIsUnlockedByAFightAndPaidByALootbox) {
    std::set<const Ship*> rewarded;
    std::set<Lootbox::Size> sizes;
    for (const Fight* f : manager().all())
        for (const Lootbox* box : f->rewards) {
            sizes.insert(box->size);
            for (const auto& reward : box->rewards) rewarded.insert(reward.ship);
        }
    for (const Ship* s : registry.All<Ship>()) {
        EXPECT_TRUE(rewarded.count(s)) << s->name() << " is in no lootbox";
        ASSERT_NE(manager().Find(s->fightUnlock), nullptr) << s->name();
    }
    EXPECT_EQ(sizes.size(), 3u);
}

TEST_F(Campaign, TheStarterShipAtLevelOneWinsTheFirstFightOnly) {
    EXPECT_TRUE(CampaignProbe::Wins(fight(1), ship(1), 1));
    EXPECT_FALSE(CampaignProbe::Wins(fight(2), ship(1), 1));
}

// Every fifth fight asks more than the fight before it and than the boss before it, for the same
// kind: five levels or more, which is twice the upgrade credits or more per ship (the price grows
// by about 16 % a level). From fight 10 the starter kind can no longer win at any level: bigger
// ships are needed. A share of the level (a quarter, say) would not do late in the campaign: at
// level 160 a quarter more is forty levels, hundreds of times the credits, weeks of play.
TEST_F(Campaign, BossesAskClearlyMoreAndLaterFightsNeedBiggerShips) {
    constexpr std::int32_t kBossStep = 5;
    std::ostringstream table;
    table << "fight | kind needed (lowest level) | fight before | boss before | starter kind\n";
    for (int id = 5; id <= 30; id += 5) {
        const auto [kind, level] = Easiest(id);
        ASSERT_NE(kind, nullptr) << "fight " << id << " cannot be won with the kinds found before it";
        // The same kind against the fight before the boss and against the boss before.
        const auto before = CampaignProbe::LevelNeeded(fight(id - 1), *kind);
        ASSERT_TRUE(before) << id - 1;
        const auto lastBoss =
            id > 5 ? CampaignProbe::LevelNeeded(fight(id - 5), *kind) : std::optional<std::int32_t>(0);
        ASSERT_TRUE(lastBoss) << id - 5;
        const auto starter = CampaignProbe::LevelNeeded(fight(id), ship(1));
        table << id << " | " << kind->shipName << " " << level << " | " << *before << " | " << *lastBoss << " | "
              << (starter ? std::to_string(*starter) : std::string("cannot win")) << "\n";
        EXPECT_GE(level, *before + kBossStep) << "boss " << id << " against fight " << id - 1;
        EXPECT_GT(level, *lastBoss) << "boss " << id << " against boss " << id - 5;
        if (id >= 10) {
            EXPECT_FALSE(starter) << id;
        }
    }
    std::cout << table.str();
}

}  // namespace
}  // namespace fight_test
