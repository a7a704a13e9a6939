/*
 * Plays a headless game through PlayerHands and checks that its taps do what a player's would:
 * exchange cards, watch a video for munition, close screens. A test sets up a save, launches a
 * Simulation in the fixture's folder and builds the hands on it. The game moves on only through
 * Frame(), so screens are waited for in loops with an upper bound on frames, and an offer that
 * fails to show ends in a failed check instead of a hang. Results are read from the game's own
 * objects, not just from what the hands return.
 */
#include "platform/balance/PlayerHands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BalanceSave.h"
#include "core/DoubleValue.h"
#include "data/Ship.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "fleet/ShipController.h"
#include "platform/balance/Simulation.h"
#include "platform/balance/Strategy.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "screens/LootboxOpen.h"
#include "screens/OverlayScreen.h"

namespace {

namespace fs = std::filesystem;

// The folder's name holds the process id and the test's name, so tests running side by side do not
// share a save. It is emptied before the test as well as after, since a killed run may have left a
// folder of the same name.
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

// Reads the count from the running game's ShipController, so a simulation must have been launched
// first. An unknown kind gives -1, which no expected count here equals; 0 would pass for a kind
// without cards.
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

// In the first case 25 Dinghy cards hold two full tens: 20 go, 5 stay, and the Skiff's 3 become 5.
// In the third the save lists no Skiff cards at all, and in the last dock 2 has no ship, so the 25
// stay whole.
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
    // The second try comes a frame later. After a successful exchange 5 Dinghy cards remain, fewer
    // than ten; in the refused cases nothing has changed that would allow it.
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
    // The call is both the question and the tap: it returns true on the frame where the offer
    // could be taken. 60 * 60 * 3 frames are three minutes at sixty a second.
    for (int frame = 0; !watched && frame < 60 * 60 * 3; ++frame) {
        simulation->Frame();
        watched = hands.WatchMunitionVideo();
    }
    ASSERT_TRUE(watched) << "the offer shows within three minutes";
    // The thirty seconds of video (assets/Ads.json), then its confirmation. Between the video's
    // end and its reward the hand still waits, so it taps no offer that would start it over.
    bool waitedForTheReward = false;
    // Forty seconds of frames leave ten beyond the video's thirty for the confirmation to open.
    for (int frame = 0; !hands.MunitionVideoRewardOpen() && frame < 60 * 40; ++frame) {
        simulation->Frame();
        const auto* player = simulation->game().scene().Find("AdPlayer");
        const bool playerShown = player && player->activeInHierarchy();
        const bool waiting = hands.VideoPlaying();
        // Only frames in the gap count, with the player gone and the reward not yet open. One such
        // frame on which VideoPlaying() still holds is enough.
        if (!playerShown && !hands.MunitionVideoRewardOpen())
            waitedForTheReward = waitedForTheReward || waiting;
    }
    EXPECT_TRUE(hands.MunitionVideoRewardOpen());
    EXPECT_TRUE(waitedForTheReward);
    EXPECT_FALSE(hands.VideoPlaying()) << "the reward has shown";
    // Compared with the amount read before the video, so the check is on the gain of 2 and not on
    // the starting amount.
    EXPECT_EQ(munition->value().ToDouble(), before + 2);
    hands.CloseScreens();
    for (int frame = 0; frame < 60; ++frame) simulation->Frame();  // it shrinks away
    EXPECT_FALSE(hands.MunitionVideoRewardOpen());
    EXPECT_FALSE(hands.WatchMunitionVideo()) << "the next offer waits its two minutes";
}

TEST_F(PlayerHandsTest, AButtonUnderAnotherScreenIsNotPressed) {
    BalanceSave save;
    save.buildings = {"Dock"};
    save.fleet = {{1, 1, 0, 1}};
    const auto simulation = save.Launch(dir);
    engine::Scene& scene = simulation->game().scene();
    engine::GameObject* item = scene.Find("Menu/Dock");
    ASSERT_NE(item, nullptr);
    auto* button = item->GetComponent<engine::Button>();
    // The button has to be showing before it is covered, or the refusal below would prove nothing
    // about the cover.
    ASSERT_TRUE(platform::PlayerHands::Shown(button));
    int clicks = 0;
    // Counts the clicks that reach the button, so a press that is refused yet still clicks would
    // be noticed.
    button->AddListener([&clicks] { ++clicks; });
    // A full-screen panel that takes the pointer, drawn over everything.
    engine::GameObject& cover = scene.CreateObject("Cover");
    // Anchors at opposite corners with no extra size stretch the panel over its whole parent,
    // whatever the canvas measures.
    cover.rect.anchorMin = {0, 0};
    cover.rect.anchorMax = {1, 1};
    cover.rect.sizeDelta = {0, 0};
    cover.AddComponent<engine::Image>();
    platform::PlayerHands hands(*simulation);
    EXPECT_FALSE(hands.Press(button));
    EXPECT_EQ(clicks, 0);
    // Nothing but the cover changes between the two presses, so it alone explains the first
    // refusal.
    cover.SetActive(false);
    EXPECT_TRUE(hands.Press(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlayerHandsTest, TheWelcomeBackIsCollectedWithATapBesideItsPanel) {
    // The screen's tap-to-close is its backdrop, whose middle the panel covers: the tap goes to
    // the margin that shows, as a finger's does (a press at the middle was refused, and the idle
    // player sat in front of the screen for every visit).
    BalanceSave save;
    save.fleet = {{1, 20, 0, 1}};
    const auto simulation = save.Launch(dir);
    platform::PlayerHands hands(*simulation);
    simulation->Away(3600);
    for (int frame = 0; !hands.WelcomeBackOpen() && frame < 60 * 5; ++frame) simulation->Frame();
    ASSERT_TRUE(hands.WelcomeBackOpen());
    EXPECT_TRUE(hands.CollectWelcomeBack(false));
    // A second of frames lets the screen finish closing before it is looked at.
    for (int frame = 0; frame < 60; ++frame) simulation->Frame();
    EXPECT_FALSE(hands.WelcomeBackOpen()) << "closed, its payment taken";
}

TEST_F(PlayerHandsTest, GreedyOpensTheLootboxOfEveryDockItBuys) {
    platform::AppOptions o;
    o.assetDir = BRONTAVO_ASSET_DIR;
    platform::Simulation simulation(o, dir, 1798761600);
    platform::PlayerHands hands(simulation);
    const auto greedy = platform::Strategy::Make("greedy");
    // Addresses of the boxes seen on screen. They serve as keys to compare with each dock's
    // lootBox and are not followed.
    std::set<const void*> shown;
    while (simulation.seconds() < 1.5 * 3600) {
        simulation.Frame();
        auto* lootbox = Scripts::Screens::Overlay::OverlayScreen::Instance()->lootboxOpen;
        // The look is taken on each frame, after Frame() and before the strategy acts, so a box on
        // screen is noted before the strategy can close it. Openings of several boxes at once are
        // passed over.
        if (platform::PlayerHands::Shown(lootbox) && lootbox->boxes.size() == 1) shown.insert(lootbox->boxes[0]);
        if (simulation.frames() % platform::Strategy::kActEvery == 0) greedy->Act(hands, simulation);
    }
    int docksWithABox = 0;
    for (auto* port : Scripts::Controller::PortController::Instance()->ports) {
        if (!port->purchased() || !port->lootBox) continue;
        ++docksWithABox;
        EXPECT_TRUE(shown.count(port->lootBox)) << "the lootbox of dock " << port->Id();
    }
    // Without this lower bound the loop above would also pass if greedy had bought no dock with a
    // lootbox.
    EXPECT_GE(docksWithABox, 2) << "docks 4 and 7 are bought within the hour and a half";
}

}  // namespace
