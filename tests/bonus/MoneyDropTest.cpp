/*
 * Checks the money drop frame by frame: it waits, shows its coin, pays when the coin is tapped,
 * then hides and draws a new wait. The wait runs only while there is income, so the tests steer it
 * through the static income figure. That figure is shared by all tests in the process and is set
 * back to zero in the teardown.
 */
#include "BonusTestScene.h"
#include "bonus/MoneyDrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fleet/CreditsPerSecondUpdate.h"

namespace bonus_test {
namespace {

using Scripts::Bonus::MoneyDrop;
using Scripts::Ui::CreditsPerSecondUpdate;

class MoneyDropTest : public BonusTestScene {
protected:
    void SetUp() override {
        BonusTestScene::SetUp();
        credits = &assets.Add<Scripts::Objects::DoubleValue>("Credits");
        engine::GameObject& root = Build(R"({"name": "Drop",
            "components": [{"type": "MoneyDrop", "image": "Coin", "txtCredits": "Txt", "credits": "Credits",
                            "playSound": "playSound"}],
            "children": [
                {"name": "Coin", "components": [{"type": "Image"}, {"type": "Button"},
                                                {"type": "Animator", "clipLength": 1.5}]},
                {"name": "Txt", "components": [{"type": "Text"}]}]})");
        drop = root.GetComponent<MoneyDrop>();
        coin = root.Find("Coin");
        txt = root.Find("Txt")->GetComponent<engine::Text>();
    }
    void TearDown() override {
        CreditsPerSecondUpdate::creditsPerSecond = LargeNumber::Zero();
        BonusTestScene::TearDown();
    }
    // Adding 0.1 repeatedly is not exact, so one frame more than expected can run: ten additions
    // stay just below 1, and Run(1) plays eleven frames. Callers leave a margin around the moment
    // they check.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) scene.Frame(0.1f);
    }
    [[nodiscard]] bool Shown() const { return coin->activeSelf(); }

    Scripts::Objects::DoubleValue* credits = nullptr;
    MoneyDrop* drop = nullptr;
    engine::GameObject* coin = nullptr;
    engine::Text* txt = nullptr;
};

// A wait is a whole number of seconds from 40 to 119, both included. The cast drops any fraction,
// so a fractional wait fails the comparison.
void ExpectWholeWait(double wait) {
    EXPECT_EQ(wait, static_cast<int>(wait));
    EXPECT_GE(wait, 40);
    EXPECT_LE(wait, 119);
}

TEST_F(MoneyDropTest, WithoutIncomeTheWaitStandsStill) {
    const double wait = drop->nextShow;
    ExpectWholeWait(wait);
    // Longer than the longest possible wait of 119, so a countdown that ran would have shown the
    // drop.
    Run(200);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(drop->nextShow, wait);
}

TEST_F(MoneyDropTest, ShowsAfterItsWaitAndPaysTenSecondsOfUnboostedIncome) {
    // The income without the boost; the shown, boosted rate plays no part.
    CreditsPerSecondUpdate::creditsPerSecond = LargeNumber(1);
    CreditsPerSecondUpdate::creditsPerSecondOverall = LargeNumber(2);
    const double wait = drop->nextShow;
    Run(wait - 0.5);
    EXPECT_FALSE(Shown());
    Run(1);
    ASSERT_TRUE(Shown());
    auto* btn = coin->GetComponent<engine::Button>();
    EXPECT_TRUE(btn->interactable());
    btn->InvokeClick();
    EXPECT_EQ(credits->value().ToDouble(), 10);
    EXPECT_EQ(txt->text, "10");
    EXPECT_TRUE(txt->gameObject().activeSelf());
    EXPECT_FALSE(btn->interactable());
    EXPECT_EQ(Event("playSound")->raiseCount(), 1);
    // Income stops, so the next wait, drawn at the reset, stands as drawn.
    CreditsPerSecondUpdate::creditsPerSecond = LargeNumber::Zero();
    // Just past the 1.5 second clip, after which the coin and the amount are hidden and the next
    // wait is drawn.
    Run(1.6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(txt->gameObject().activeSelf());
    ExpectWholeWait(drop->nextShow);
}

}  // namespace
}  // namespace bonus_test
