#include "platform/balance/PlayerHands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "BalanceSave.h"
#include "core/DoubleValue.h"
#include "data/Ship.h"
#include "fleet/ShipController.h"
#include "platform/balance/Simulation.h"

namespace {

namespace fs = std::filesystem;

class PlayerHandsTest : public ::testing::Test {
protected:
    PlayerHandsTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("brontavo-hands-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir);
    }
    ~PlayerHandsTest() override { fs::remove_all(dir); }

    fs::path dir;
};

int Cards(int kind) {
    for (auto* ship : Scripts::Controller::ShipController::Instance()->All())
        if (ship->Id() == kind) return ship->shipCardsCount();
    return -1;
}

struct ExchangeCase {
    const char* name;
    std::vector<BalanceSave::Cards> cards;  // Dinghy (1) and Skiff (2), its next kind
    std::vector<int> ports;                 // the starter dock 1 holds a Dinghy
    bool exchanged;
    int dinghies, skiffs;                   // the cards after
    friend void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }
};

const ExchangeCase kExchanges[] = {
    {"EveryTenCardsBuyOneOfTheNextKind", {{1, 25}, {2, 3}}, {1}, true, 5, 5},
    {"NineCardsAreTooFew", {{1, 9}, {2, 3}}, {1}, false, 9, 3},
    {"NotTowardsAKindNotFound", {{1, 25}}, {1}, false, 25, 0},
    {"NotWhileAnEmptyDockWaitsForTheCards", {{1, 25}, {2, 3}}, {1, 2}, false, 25, 3},
};

class CardExchangeTest : public PlayerHandsTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(CardExchangeTest, ThroughTheShopsExchangeButton) {
    const ExchangeCase& c = GetParam();
    BalanceSave save;
    save.buildings = {"Dock"};
    save.ports = c.ports;
    save.cards = c.cards;
    save.fleet = {{1, 1, 0, 1}};
    const auto simulation = save.Launch(dir);
    platform::PlayerHands hands(*simulation);
    EXPECT_EQ(hands.ExchangeCards(), c.exchanged);
    EXPECT_EQ(Cards(1), c.dinghies);
    EXPECT_EQ(Cards(2), c.skiffs);
    simulation->Frame();
    EXPECT_FALSE(hands.ExchangeCards()) << "nothing left to exchange";
}

INSTANTIATE_TEST_SUITE_P(Cards, CardExchangeTest, ::testing::ValuesIn(kExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHandsTest, TheMunitionVideoPaysItsMunition) {
    BalanceSave save;
    save.munition = 0;
    save.fleet = {{1, 1, 0, 1}};
    const auto simulation = save.Launch(dir);
    platform::PlayerHands hands(*simulation);
    auto* munition = simulation->game().assets().Find<Scripts::Objects::DoubleValue>("Munition");
    const double before = munition->value().ToDouble();
    EXPECT_FALSE(hands.WatchMunitionVideo()) << "no offer in the first two minutes";
    bool watched = false;
    for (int frame = 0; !watched && frame < 60 * 60 * 3; ++frame) {
        simulation->Frame();
        watched = hands.WatchMunitionVideo();
    }
    ASSERT_TRUE(watched) << "the offer shows within three minutes";
    // The five seconds of video, then its confirmation.
    for (int frame = 0; !hands.MunitionVideoRewardOpen() && frame < 60 * 30; ++frame) simulation->Frame();
    EXPECT_TRUE(hands.MunitionVideoRewardOpen());
    EXPECT_EQ(munition->value().ToDouble(), before + 2);
    hands.CloseScreens();
    for (int frame = 0; frame < 60; ++frame) simulation->Frame();  // it shrinks away
    EXPECT_FALSE(hands.MunitionVideoRewardOpen());
    EXPECT_FALSE(hands.WatchMunitionVideo()) << "the next offer waits its two minutes";
}

}  // namespace
