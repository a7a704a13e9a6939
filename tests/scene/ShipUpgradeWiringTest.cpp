// An upgrade from the ship info screen, in the game as the assets and the wiring table build it:
// everything that shows the ship follows at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "../persistence/TestDir.h"
#include "core/DoubleValue.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fleet/ShipUser.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "scene/Game.h"
#include "screens/OverlayScreen.h"
#include "screens/ShipInfo.h"

namespace {

class ShipUpgradeWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game = std::make_unique<scene::Game>(scene::GameOptions{BRONTAVO_ASSET_DIR, dir});
        game->Frame(1.0f / 60);  // the load: a new game, the starter ship in dock 1
        dock = Scripts::Controller::PortController::Instance()->ports.front();
        ship = dock->shipUser();
        ASSERT_NE(ship, nullptr);
        info = Scripts::Screens::Overlay::OverlayScreen::Instance()->shipInfo;
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    [[nodiscard]] std::string Text(const char* path) const {
        return game->scene().Find(path)->GetComponent<engine::Text>()->text;
    }

    // One folder per test and process: ctest runs the cases of this suite side by side.
    std::filesystem::path dir = brontavo::test::TestSaveDir();
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    std::unique_ptr<scene::Game> game;
    Scripts::Port::PortMap* dock = nullptr;
    Scripts::Ship::ShipUser* ship = nullptr;
    Scripts::Screens::Overlay::ShipInfo* info = nullptr;
};

TEST_F(ShipUpgradeWiringTest, TheDocksLabelIconAndTheIncomeFollowAnUpgrade) {
    dock->shipButton->Click();
    ASSERT_TRUE(info->gameObject().activeSelf()) << "the dock's ship button opens the screen";
    const LargeNumber first = ship->UpgradePrice();
    // After paying the first price the rest still covers it once more, but not the next, dearer
    // one: the icon must go although the wallet alone would keep it.
    info->money->Load(first + first);
    ASSERT_TRUE(dock->shipUpgradeIcon->gameObject().activeSelf());
    info->upgradeButton->Click();
    ASSERT_LT(first, ship->UpgradePrice());
    ASSERT_GT(ship->UpgradePrice(), info->money->value());
    EXPECT_EQ(dock->shipButtonText->text, "Ship\nLv: 2");
    EXPECT_FALSE(dock->shipUpgradeIcon->gameObject().activeSelf());
    EXPECT_EQ(Text("TopBar/CreditsPerSecond"), Scripts::Utils::FormatNumber(ship->RevenuePerSecond()) + "/s");
}

TEST_F(ShipUpgradeWiringTest, ReachingLevelTwentyStartsTheShipSailingAtOnce) {
    while (ship->level() < 19) ship->Upgrade();
    info->money->Load(LargeNumber(1e9));
    dock->shipButton->Click();
    ASSERT_FALSE(dock->shipMap()->running());
    info->upgradeButton->Click();
    EXPECT_EQ(ship->level(), 20);
    EXPECT_TRUE(dock->shipMap()->running());
}

}  // namespace
