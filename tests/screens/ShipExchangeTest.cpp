/*
 * Tests the trade of ten cards of one ship for one card of the next ship in its chain, by pressing
 * buttons found by path and reading back labels, card counts and event counters. Opening the
 * screen selects the largest amount the cards allow, the two step buttons change it by one, and
 * the exchange button applies it and works out a new maximum. The card count therefore has to be
 * set before the screen is shown. The last two tests cover the limits of the card count and the
 * queue of announcements for newly found ships.
 */
#include "../CaseName.h"
#include "CardScreensScene.h"
#include "screens/ShipExchange.h"
#include "engine/ui/Image.h"
#include "screens/ShipFound.h"

namespace card_test {
namespace {

using brontavo::test::CaseName;
using brontavo::test::operator<<;

class ShipExchangeTest : public CardScreensScene {
protected:
    // The base sets the scene up before ships are made in it. next gets no nextShip of its own,
    // which makes it the end of the chain.
    void SetUp() override {
        CardScreensScene::SetUp();
        next = &MakeShip(3, "Sloop", 20, 0, true);
        ship = &MakeShip(2, "Skiff", 15, 0, true);
        ship->nextShip = next;
    }
    // The cards are set before Show because the starting amount comes from them: 57 cards open
    // with 5 exchanges selected.
    void Open(int cards) {
        ship->SetShipCardsCount(cards);
        overlays().shipExchange->Show(*ship);
    }
    // Joins both labels into one string such as "-20 +2", so a single comparison covers what is
    // taken and what is given.
    [[nodiscard]] std::string Texts() const {
        return TextOf("ShipExchange/Panel/TxtChange") + " " + TextOf("ShipExchange/Panel/TxtGet");
    }
    [[nodiscard]] bool Enabled(const std::string& button) const {
        return ButtonAt("ShipExchange/Panel/" + button).interactable();
    }
    Scripts::Data::Ship* ship = nullptr;
    Scripts::Data::Ship* next = nullptr;
};

struct Start {
    const char* name;
    int cards;
    const char* texts;  // what the exchange takes and gives at the start
    // exchange needs an amount of at least 1 and decrease an amount above 1. increase is false in
    // each row below, since the screen starts at the maximum.
    bool exchange, decrease, increase;
};

class ShipExchangeStart : public ShipExchangeTest, public ::testing::WithParamInterface<Start> {};

// The amount starts at the most the cards allow; the buttons say what can be done from there.
TEST_P(ShipExchangeStart, StartsAtTheLargestAmount) {
    const Start& c = GetParam();
    Open(c.cards);
    EXPECT_EQ(TextOf("ShipExchange/Panel/TxtCurrent"), std::to_string(c.cards));
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(Enabled("BtnExchange"), c.exchange);
    EXPECT_EQ(Enabled("BtnDecrease"), c.decrease);
    EXPECT_EQ(Enabled("BtnIncrease"), c.increase);
}

// The rows sit around the steps of ten: 9 and 10 for the first exchange, 15 and 20 for the second.
// With 57 the remaining 7 cards are not offered.
INSTANTIATE_TEST_SUITE_P(Cards, ShipExchangeStart,
                         // Fewer cards than one exchange takes: it would take and give nothing.
                         ::testing::Values(Start{"no cards", 0, "-0 +0", false, false, false},
                                           Start{"nine cards", 9, "-0 +0", false, false, false},
                                           Start{"exactly ten", 10, "-10 +1", true, false, false},
                                           Start{"fifteen: one to get", 15, "-10 +1", true, false, false},
                                           Start{"twenty: two to get", 20, "-20 +2", true, true, false},
                                           Start{"fifty seven: five to get", 57, "-50 +5", true, true, false}),
                         CaseName{});

TEST_F(ShipExchangeTest, ExactlyTenCardsGiveOneCardOfTheNextShip) {
    Open(10);
    Press("ShipExchange/Panel/BtnExchange");
    EXPECT_EQ(ship->shipCardsCount(), 0);
    EXPECT_EQ(next->shipCardsCount(), 1);
    EXPECT_EQ(exchanges, 1);
    // The label shows the cards now held by the next ship against the 20 it was made with in
    // SetUp.
    EXPECT_EQ(TextOf("ShipExchange/Panel/NextProgress/Txt"), "1/20");
    // No cards are left, so the amount falls back to 0 and the button goes off while the screen
    // stays open.
    EXPECT_FALSE(Enabled("BtnExchange"));
}

TEST_F(ShipExchangeTest, NineCardsAreRefused) {
    Open(9);
    // The button is disabled at 9 cards; pressing it must neither move cards nor raise the
    // exchange event.
    Press("ShipExchange/Panel/BtnExchange");
    EXPECT_EQ(ship->shipCardsCount(), 9);
    EXPECT_EQ(next->shipCardsCount(), 0);
    EXPECT_EQ(exchanges, 0);
}

// 57 cards: the amount steps down to 1 and no further, back up to 5 and no further; exchanging
// 5 leaves 7, and the screen then offers nothing more.
TEST_F(ShipExchangeTest, FiftySevenCardsStepBetweenOneAndFive) {
    Open(57);
    // Starting from 5, four presses reach 1 and the last two must have no effect.
    for (int i = 0; i < 6; ++i) Press("ShipExchange/Panel/BtnDecrease");
    EXPECT_EQ(Texts(), "-10 +1");
    EXPECT_FALSE(Enabled("BtnDecrease"));
    EXPECT_TRUE(Enabled("BtnIncrease"));
    Press("ShipExchange/Panel/BtnIncrease");
    EXPECT_EQ(Texts(), "-20 +2");
    // Starting from 2, three presses reach 5 and the last two must have no effect.
    for (int i = 0; i < 5; ++i) Press("ShipExchange/Panel/BtnIncrease");
    EXPECT_EQ(Texts(), "-50 +5");
    EXPECT_FALSE(Enabled("BtnIncrease"));
    Press("ShipExchange/Panel/BtnExchange");
    EXPECT_EQ(ship->shipCardsCount(), 7);
    EXPECT_EQ(next->shipCardsCount(), 5);
    // After the exchange both the chosen amount and its maximum are worked out again from the 7
    // cards left, which is less than one exchange takes.
    EXPECT_EQ(overlays().shipExchange->changeSize, 0);
    EXPECT_EQ(overlays().shipExchange->maxChange, 0);
    EXPECT_EQ(Texts(), "-0 +0");
    EXPECT_FALSE(Enabled("BtnExchange"));
    EXPECT_EQ(TextOf("ShipExchange/Panel/TxtCurrent"), "7");
}

TEST_F(ShipExchangeTest, AmountChosenBelowTheMaximumIsWhatIsExchanged) {
    Open(57);
    Press("ShipExchange/Panel/BtnDecrease");
    Press("ShipExchange/Panel/BtnDecrease");
    Press("ShipExchange/Panel/BtnExchange");
    // Two steps down from 5 leave 3, so 30 of the 57 cards go and 27 stay. Those allow 2 more
    // exchanges, which is the amount offered next.
    EXPECT_EQ(ship->shipCardsCount(), 27);
    EXPECT_EQ(next->shipCardsCount(), 3);
    // The amount returns to the new maximum.
    EXPECT_EQ(Texts(), "-20 +2");
}

TEST_F(ShipExchangeTest, TheLastShipOfAChainHasNoExchange) {
    // 40 cards would pay for four exchanges, so the refusal comes from the missing next ship and
    // not from a lack of cards.
    next->SetShipCardsCount(40);
    overlays().shipExchange->Show(*next);
    EXPECT_FALSE(Visible("ShipExchange"));
    EXPECT_EQ(next->shipCardsCount(), 40);
}

TEST_F(ShipExchangeTest, ClosesWithTheShrink) {
    Open(12);
    Run(0.3f);
    // Closing takes time: right after the press the screen is still visible while it shrinks, and
    // 0.25 s later it is hidden.
    Press("ShipExchange/Panel/BtnClose");
    EXPECT_TRUE(Visible("ShipExchange"));
    Run(0.25f);
    EXPECT_FALSE(Visible("ShipExchange"));
}

TEST(ShipCards, AddingStaysWithinTheIntRange) {
    Scripts::Data::Ship ship;
    ship.SetShipCardsCount(2'147'483'000);
    // The sum would be 2,147,484,000, which is 353 above the largest int, so the count stops at
    // the limit instead of wrapping to a negative number.
    ship.AddCards(1000);
    EXPECT_EQ(ship.shipCardsCount(), 2'147'483'647);
    // This amount does not fit an int. Cut down to 32 bits it would turn positive and push the
    // count up, so it has to be added in a wider type before the result is held at 0.
    ship.AddCards(-3'000'000'000LL);
    EXPECT_EQ(ship.shipCardsCount(), 0);
}

// Several kinds found at once are each announced, one after the other as the player closes them.
TEST_F(ShipExchangeTest, FoundScreenAnnouncesEachOfSeveralInTurn) {
    auto& c = MakeShip(5, "Trawler", 40);
    auto& d = MakeShip(6, "Coaster", 50);
    c.CheckFound();
    d.CheckFound();
    c.CheckFound();  // found already: nothing
    // The second ship counts as found at once, although its announcement still waits. shipsFound
    // counts the announcements made so far, hence 1 here.
    EXPECT_TRUE(d.found());
    EXPECT_EQ(shipsFound, 1);
    EXPECT_EQ(TextOf("ShipFound/Panel/ShipName"), "Trawler");
    Press("ShipFound/Panel/BtnClose");
    EXPECT_EQ(shipsFound, 2);
    EXPECT_EQ(TextOf("ShipFound/Panel/ShipName"), "Coaster");
    EXPECT_EQ(Object("ShipFound/Panel/ShipImage").GetComponent<engine::Image>()->sprite, "ship_6_shop");
    // Nothing is queued any more, so this close hides the screen instead of filling it with
    // another ship.
    Press("ShipFound/Panel/BtnClose");
    EXPECT_FALSE(Visible("ShipFound"));
}

}  // namespace
}  // namespace card_test
