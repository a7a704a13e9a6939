/*
 * Puts a single fight slot through its states without the fight engine: ship put in, ship hit,
 * ship destroyed, slot emptied. The fixture stages the slot's object with a child object for each
 * part, then commits the whole to a scene. The tests change a FightEnemy directly and then call
 * the slot, which reads the new state from the ship it holds. Time passes only where a test runs
 * scene frames. A last test checks the row scale, which needs no scene.
 */
#include <gtest/gtest.h>

#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/FightEnemy.h"
#include "fight/FightSlots.h"
#include "fight/Slot.h"

namespace {

using Scripts::Fight::FightEnemy;
using Scripts::Fight::Slot;

// One slot with every part it shows, over a dinghy of 100 health.
class SlotTest : public ::testing::Test {
protected:
    engine::AssetRegistry assets;
    engine::Scene scene;
    Scripts::Data::Ship* kind = nullptr;
    Slot* slot = nullptr;

    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        kind = &assets.Add<Scripts::Data::Ship>("Ship_1");
        kind->health = 100;
        kind->damage = 10;
        kind->reloadInSeconds = 1;
        kind->spriteShop = "ship_1_shop";
        auto staged = scene.Stage("Slot");
        slot = &staged->AddComponent<Slot>();
        // Stages a named object and has the slot's staged object adopt it, so each part is a child
        // and goes dark with the slot.
        auto part = [&](const char* name) -> engine::GameObject& {
            return engine::Scene::AdoptStaged(*staged, scene.Stage(name));
        };
        slot->txtLevel = &part("Level").AddComponent<engine::Text>();
        slot->txtBoss = &part("Boss").AddComponent<engine::Text>();
        slot->image = &part("Image").AddComponent<engine::Image>();
        slot->slider = &part("Health").AddComponent<engine::Slider>();
        slot->sliderTxt = &part("HealthText").AddComponent<engine::Text>();
        slot->underground = &part("Plate").AddComponent<engine::Image>();
        slot->dead = &part("Dead");
        slot->hit = &part("Hit");
        slot->explosion = &part("Explosion").AddComponent<engine::ParticleSystem>();
        slot->particle = &part("Particle").AddComponent<engine::ParticleSystem>();
        slot->emptySprite = "empty";
        slot->userSprite = "user";
        slot->enemySprite = "enemy";
        // Parts and sprite names are all set before the commit; straight after it, the plate
        // already shows the empty sprite.
        scene.Commit(std::move(staged));
    }
    // The registry is a member of the fixture, so the installed pointer is cleared before the
    // member is destroyed.
    void TearDown() override { engine::AssetRegistry::Install(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }
};

TEST_F(SlotTest, ShowsTheShipItHolds) {
    EXPECT_EQ(slot->underground->sprite, "empty");
    // Level 1234 is high enough to show the thousands separator.
    FightEnemy boss(kind, 1234, true, false);
    boss.Calc();
    slot->SetEnemy(boss);
    EXPECT_EQ(slot->txtLevel->text, "Lv: 1,234");
    EXPECT_TRUE(slot->txtBoss->gameObject().activeSelf());
    EXPECT_EQ(slot->underground->sprite, "enemy");
    EXPECT_EQ(slot->image->sprite, "ship_1_shop");
    EXPECT_EQ(slot->particle->playCount(), 1);
    FightEnemy user(kind, 1, false, true);
    user.Calc();
    slot->SetEnemy(user);
    // Only a ship put into an empty slot plays the particle.
    EXPECT_EQ(slot->particle->playCount(), 1);
    EXPECT_EQ(slot->underground->sprite, "user");
    EXPECT_FALSE(slot->txtBoss->gameObject().activeSelf());
    slot->Reset();
    EXPECT_FALSE(slot->HasEnemy());
    EXPECT_FALSE(slot->gameObject().activeSelf());
}

TEST_F(SlotTest, AnEmptiedSlotShowsNoHealthNorBossMarker) {
    FightEnemy boss(kind, 7, true, false);
    boss.Calc();
    slot->SetEnemy(boss);
    ASSERT_TRUE(slot->slider->gameObject().activeSelf());
    ASSERT_TRUE(slot->txtBoss->gameObject().activeSelf());
    slot->Reset();
    // The row shows its first slots again, held or not.
    slot->gameObject().SetActive(true);
    // Reset switched the slot's own object off too, which would make each child inactive in the
    // hierarchy. Only with the slot active again do these checks prove that the parts themselves
    // are off.
    EXPECT_FALSE(slot->slider->gameObject().activeInHierarchy());
    EXPECT_FALSE(slot->txtBoss->gameObject().activeInHierarchy());
    EXPECT_FALSE(slot->image->gameObject().activeInHierarchy());
}

TEST_F(SlotTest, EveryShotFlashesAndTheKillExplodesOnce) {
    FightEnemy target(kind, 1);
    target.Calc();
    slot->SetEnemy(target);
    slot->StartFight();
    EXPECT_FALSE(slot->hit->activeSelf());
    target.SetDamage(LargeNumber(40));
    slot->UpdateSlider();
    EXPECT_TRUE(slot->hit->activeSelf());
    // The slider holds health points, not a share: 100 - 40 = 60.
    EXPECT_FLOAT_EQ(slot->slider->value(), 60);
    EXPECT_EQ(slot->sliderTxt->text, "60");
    // The flash lasts its game time only.
    Frames(static_cast<int>(Slot::HIT_SECONDS * 60) + 2);
    EXPECT_FALSE(slot->hit->activeSelf());
    // No shot, no flash: the engine refreshes a slot also when nothing changed.
    slot->UpdateSlider();
    EXPECT_FALSE(slot->hit->activeSelf());
    // More than the 60 left, so this shot destroys the ship.
    target.SetDamage(LargeNumber(100));
    slot->UpdateSlider();
    EXPECT_EQ(slot->explosion->playCount(), 1);
    EXPECT_TRUE(slot->dead->activeSelf());
    EXPECT_FALSE(slot->slider->gameObject().activeSelf());
    // Refreshing a destroyed ship must not play the explosion again.
    slot->UpdateSlider();
    EXPECT_EQ(slot->explosion->playCount(), 1);
}

// One ship is drawn above natural size, five below it.
TEST(FightSlots, RowsShrinkAsTheFleetGrows) {
    EXPECT_FLOAT_EQ(Scripts::Fight::FightSlots::RowScale(1), 1.18f);
    EXPECT_FLOAT_EQ(Scripts::Fight::FightSlots::RowScale(5), 0.9f);
}

}  // namespace
