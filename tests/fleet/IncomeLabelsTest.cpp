/*
 * Tests the labels that show income and credits. The rate label adds up what the docked ships
 * earn, keeps that sum and the boosted one in two static fields, and writes the boosted one as
 * text. The other tests cover a label that follows a value through its event and a component that
 * remembers a label's first text. Ships, docks and credits come from the harbour fixture, the
 * boost from a fake.
 */
#include "FleetTestScene.h"
#include "core/Utils.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/OriginalText.h"
#include "fleet/ValueUpdate.h"

namespace fleet_test {
namespace {

using Scripts::Ui::CreditsPerSecondUpdate;
using Scripts::Ui::OriginalText;
using Scripts::Ui::ValueUpdate;

// A boost the test switches on and off by hand.
struct FakeBoost final : Scripts::Ui::IncomeBoost {
    bool active = false;
    std::int32_t bonus = 1;
    engine::Color color;
    [[nodiscard]] bool isActive() const override { return active; }
    [[nodiscard]] std::int32_t getBonus() const override { return bonus; }
    [[nodiscard]] engine::Color BoostColor() const override { return color; }
};

// Gives the tests a rate label wired to the fleet and to a boost that starts switched off.
class IncomeLabelsTest : public FleetTestScene {
protected:
    // The two rates are static and outlive a test. Starting them at 99 proves that a zero read
    // later was written by the label and not left over.
    void SetUp() override {
        FleetTestScene::SetUp();
        CreditsPerSecondUpdate::creditsPerSecond = LargeNumber(99);
        CreditsPerSecondUpdate::creditsPerSecondOverall = LargeNumber(99);
    }

    // A label with its text and colour, then the rate on it, as the top bar has them.
    CreditsPerSecondUpdate& RateLabel() {
        // The text is added and coloured before the rate, which gets its moneyText and its normal
        // textColor from the label; the tests never set either.
        engine::GameObject& label = scene.CreateObject("CreditsPerSecond");
        engine::Text& text = label.AddComponent<engine::Text>();
        text.color = labelColor;
        CreditsPerSecondUpdate& rate = label.AddComponent<CreditsPerSecondUpdate>();
        rate.shipUserController = &Fleet();
        rate.moneyBoost = &boost;
        return rate;
    }

    // Two docked ships earning 1.5 and 2 per second, one more in the inventory.
    void DockedFleet() {
        // Capacity over seconds per trip: 15 / 10 = 1.5 and 20 / 10 = 2. The undocked third would
        // add 100, so counting it by mistake could not go unnoticed.
        ShipUser& a = MakeShip(Kind("Ship_1", Size::Small, 15, 10));
        ShipUser& b = MakeShip(Kind("Ship_2", Size::Small, 20, 10));
        MakeShip(Kind("Ship_3", Size::Small, 1000, 10));
        Docked(MakeDock("Port_1", Size::Small, 0), a);
        Docked(MakeDock("Port_2", Size::Small, 0), b);
    }

    void Boost(int bonus) {
        boost.active = true;
        boost.bonus = bonus;
        boost.color = boostColor;
    }

    // Two different colours, so a check can tell the normal label from the boosted one.
    static constexpr engine::Color labelColor{0.8f, 0.9f, 1, 1};
    static constexpr engine::Color boostColor{1, 0.8f, 0, 1};
    FakeBoost boost;
};

// The ship exists but has no dock. The label is not called here: a frame alone must bring it up to
// date.
TEST_F(IncomeLabelsTest, NoDockedShipShowsZero) {
    MakeShip(Kind("Ship_1"));
    CreditsPerSecondUpdate& rate = RateLabel();
    scene.Frame(0.016f);
    EXPECT_EQ(rate.moneyText->text, "0/s");
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecond, LargeNumber::Zero());
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecondOverall, LargeNumber::Zero());
    EXPECT_EQ(rate.textColor, labelColor);
}

TEST_F(IncomeLabelsTest, SumsTheDockedShipsOnly) {
    DockedFleet();
    CreditsPerSecondUpdate& rate = RateLabel();
    rate.UpdateMoney();
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecond, LargeNumber(3.5));
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecondOverall, LargeNumber(3.5));
    EXPECT_EQ(rate.moneyText->text, "3.5/s");
}

TEST_F(IncomeLabelsTest, ABoostMultipliesWhatIsShownButNotTheBaseRate) {
    DockedFleet();
    Boost(2);
    CreditsPerSecondUpdate& rate = RateLabel();
    // One call refreshes the rates, the text and the colour. The base stays at 1.5 + 2 = 3.5, and
    // only the overall rate is multiplied: 3.5 * 2 = 7.
    rate.bonusCheck();
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecond, LargeNumber(3.5));
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecondOverall, LargeNumber(7));
    EXPECT_EQ(rate.moneyText->text, "7/s");
    EXPECT_EQ(rate.moneyText->color, boostColor);

    // The end of a boost shows at the next check, which must bring back the colour the label had
    // before.
    boost.active = false;
    rate.bonusCheck();
    EXPECT_EQ(rate.moneyText->color, labelColor);
    EXPECT_EQ(rate.moneyText->text, "3.5/s");
}

TEST_F(IncomeLabelsTest, UndockingLowersTheRateAtOnce) {
    DockedFleet();
    CreditsPerSecondUpdate& rate = RateLabel();
    rate.UpdateMoney();
    // The second ship made is the one earning 2, so 1.5 remains.
    Fleet().All()[1]->port->RemoveShip();
    rate.UpdateMoney();
    EXPECT_EQ(CreditsPerSecondUpdate::creditsPerSecond, LargeNumber(1.5));
    EXPECT_EQ(rate.moneyText->text, "1.5/s");
}

TEST_F(IncomeLabelsTest, ValueUpdateShowsTheAmountAndFollowsItsEvent) {
    engine::GameObject& label = scene.CreateObject("Credits");
    engine::Text& text = label.AddComponent<engine::Text>();
    ValueUpdate& update = label.AddComponent<ValueUpdate>();
    update.value = credits;
    auto& listener = label.AddComponent<Scripts::GameEventListener>();
    listener.SetEvent(credits->updateEvent);
    listener.AddResponse([&update] { update.UpdateText(); });
    credits->update(1234.0);
    scene.Frame(0.016f);
    EXPECT_EQ(update.text, &text);
    EXPECT_EQ(text.text, Scripts::Utils::FormatNumber(LargeNumber(1234)));
    credits->update(LargeNumber::FromParts(2.5, 6));
    EXPECT_EQ(text.text, "2.5M");
}

// The text with its placeholder must survive being overwritten by a formatted one. The second call
// of text() comes after the overwrite and must not take "Earned 5!" as the original.
TEST_F(IncomeLabelsTest, OriginalTextKeepsTheFirstTextThroughRefreshes) {
    engine::GameObject& label = scene.CreateObject("Label");
    label.AddComponent<engine::Text>().text = "Earned {0}!";
    OriginalText& original = label.AddComponent<OriginalText>();
    engine::Text* text = original.text();
    ASSERT_NE(text, nullptr);
    text->SetText("Earned 5!");
    EXPECT_EQ(original.originalText(), "Earned {0}!");
    EXPECT_EQ(original.text(), text);
    EXPECT_EQ(original.originalText(), "Earned {0}!");
}

// Here originalText() is asked first, with no text() before it. On an object without a Text,
// text() gives null, so callers have to check it.
TEST_F(IncomeLabelsTest, OriginalTextReadBeforeTheLabelTakesItThen) {
    engine::GameObject& label = scene.CreateObject("Label");
    label.AddComponent<engine::Text>().text = "{0:n0} credits";
    OriginalText& original = label.AddComponent<OriginalText>();
    EXPECT_EQ(original.originalText(), "{0:n0} credits");
    engine::GameObject& bare = scene.CreateObject("Bare");
    EXPECT_EQ(bare.AddComponent<OriginalText>().text(), nullptr);
}

}  // namespace
}  // namespace fleet_test
