/*
 * Checks the munition store, which gains one unit per refill period up to a cap of 25. The
 * controller keeps the absolute time of the next refill; a tick compares it with the clock, adds a
 * unit for each period that has passed and moves the time on. The amount label and the countdown
 * follow the shared value. Many tests set or load a refill time far from the clock, to cover long
 * absences and clocks that were set wrong.
 */
#include <limits>

#include "../CaseName.h"
#include "BonusTestScene.h"
#include "bonus/MunitionController.h"
#include "core/Utils.h"
#include "engine/ui/Text.h"

namespace bonus_test {
namespace {

using Scripts::Controller::MunitionController;

class MunitionControllerTest : public BonusTestScene {
protected:
    // The controller with its amount label ("{0}") and countdown, wired as the game wires it.
    MunitionController& Make(int amount, int refillDuration = 600) {
        // The amount is loaded before the controller is built, so that its first display already
        // shows it without a tick.
        munition->Load(LargeNumber(amount));
        engine::GameObject& root = Build(R"({"name": "Munition", "children": [
            {"name": "Amount", "components": [{"type": "Text", "text": "{0}"}, {"type": "OriginalText"}]},
            {"name": "Countdown", "components": [{"type": "Text"}]},
            {"name": "Controller", "components": [{"type": "MunitionController", "munition": "Munition",
                "munitionText": "../Amount", "munitionCountdown": "../Countdown", "refillDuration": )" +
                                         std::to_string(refillDuration) + "}]}]}");
        amountText = root.Find("Amount")->GetComponent<engine::Text>();
        countdown = root.Find("Countdown")->GetComponent<engine::Text>();
        return *root.Find("Controller")->GetComponent<MunitionController>();
    }
    [[nodiscard]] double Amount() const { return munition->value().ToDouble(); }

    engine::Text* amountText = nullptr;
    engine::Text* countdown = nullptr;
};

TEST_F(MunitionControllerTest, ANewGameRefillsFirstAfterOnePeriod) {
    MunitionController& c = Make(10);
    EXPECT_EQ(c.nextRefill, Now() + 600);
    EXPECT_EQ(amountText->text, "10");
    EXPECT_EQ(countdown->text, "10m 0s");
    clock.Advance(600);
    Tick();
    EXPECT_EQ(Amount(), 10) << "at the refill second itself nothing comes yet";
    // The refill needs the clock to be past its time. At 601 seconds one unit comes, and the next
    // refill is due at 1200, which is 599 away.
    clock.Advance(1);
    Tick();
    EXPECT_EQ(Amount(), 11);
    EXPECT_EQ(c.nextRefill, Now() + 599);
    EXPECT_EQ(amountText->text, "11");
    EXPECT_EQ(countdown->text, "9m 59s");
}

using brontavo::test::CaseName;
using brontavo::test::operator<<;
// Both offsets are in seconds from the current clock; a negative one means the refill is overdue.
struct RefillCase {
    const char* name;
    int amount;
    int nextRefillFromNow;
    double expectedAmount;
    int expectedNextFromNow;
    const char* countdown;
};

class RefillTable : public MunitionControllerTest, public ::testing::WithParamInterface<RefillCase> {};

// The refill time moves on in whole periods until it is no longer in the past. From -1500 it goes
// to -900, -300 and 300, which is three periods, but 23 + 3 is cut to 25. From -1200 it stops at
// 0, since a refill due right now is not late. An amount already above the cap is left as it is.
TEST_P(RefillTable, OneTickCatchesUpTheWholePeriodsUpToTheCap) {
    const RefillCase k = GetParam();
    MunitionController& c = Make(k.amount);
    c.nextRefill = Now() + k.nextRefillFromNow;
    Tick();
    EXPECT_EQ(Amount(), k.expectedAmount);
    EXPECT_EQ(c.nextRefill - Now(), k.expectedNextFromNow);
    EXPECT_EQ(countdown->text, k.countdown);
}

INSTANTIATE_TEST_SUITE_P(
    Refills, RefillTable,
    ::testing::Values(RefillCase{"23, 25 minutes late: two units, three periods", 23, -1500, 25, 300, "Max"},
                      RefillCase{"at the cap the schedule still moves on", 25, -1, 25, 599, "Max"},
                      RefillCase{"due exactly now: not yet", 10, 0, 10, 0, "0s"},
                      RefillCase{"two whole periods late", 10, -1200, 12, 0, "0s"},
                      RefillCase{"a day away refills to the cap only", 0, -86400, 25, 0, "Max"},
                      RefillCase{"above the cap from a reward: nothing", 27, -700, 27, 500, "Max"},
                      RefillCase{"clock set back a day: no munition, one period to wait", 10, 86400, 10, 600,
                                 "10m 0s"}),
    CaseName{});

TEST_F(MunitionControllerTest, AClockSetBackAfterASaveGivesNothingAndTheRefillGoesOn) {
    MunitionController& c = Make(20);
    const auto saved = c.Save();
    clock.Advance(-3 * 86400);
    c.Load(saved);
    // The saved time now lies three days and 600 seconds ahead. Load itself pulls it back to one
    // period from now, before any tick.
    EXPECT_EQ(c.nextRefill, Now() + 600) << "the countdown never shows the days the clock went back";
    Tick();
    EXPECT_EQ(Amount(), 20);
    clock.Advance(601);
    Tick();
    EXPECT_EQ(Amount(), 21);
}

// The clock is set beyond the range of 32-bit seconds. At the two ends of the 64-bit range a plain
// difference between the saved time and now can overflow, so the order of the two must be settled
// without relying on it.
TEST_F(MunitionControllerTest, RefillTimesPast2038AndAtTheEndsOfSixtyFourBitsStayInOrder) {
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* what;
        std::int64_t saved;
        double expectedAmount;
    } cases[] = {
        {"saved 25 minutes before a time past 2038", 4102444800 - 1500, 13},
        {"saved at the lowest 64-bit time: a long absence fills the store", lowest, 25},
        {"saved at the highest 64-bit time: a wrong clock gives nothing", highest, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        clock.Set(4102444800.0);  // 2100-01-01
        MunitionController& c = Make(10);
        c.Load({{"nextRefill", k.saved}});
        Tick();
        EXPECT_EQ(Amount(), k.expectedAmount);
        // Whatever was loaded, one tick leaves the next refill between now and one period ahead.
        EXPECT_GE(c.nextRefill, Now());
        EXPECT_LE(c.nextRefill - Now(), 600);
    }
}

TEST_F(MunitionControllerTest, SavesTheRefillTimeAndLoadKeepsItWhenTheKeyIsMissing) {
    MunitionController& c = Make(5);
    const std::int64_t start = c.nextRefill;
    EXPECT_EQ(c.Save(), (std::map<std::string, std::int64_t>{{"nextRefill", start}}));
    c.Load({});
    EXPECT_EQ(c.nextRefill, start);
    // This time is 900 seconds in the past, and Load keeps it unchanged: only the next tick turns
    // overdue periods into units.
    c.Load({{"nextRefill", start - 1500}});
    EXPECT_EQ(c.nextRefill, start - 1500);
}

TEST_F(MunitionControllerTest, TheDisplayFollowsTheValueAndShowsMaxAtTheCap) {
    Make(24);
    // Changing the value redraws both labels without a tick. Since the clock stands still, the
    // countdown below the cap shows the full period.
    munition->update(-2);
    EXPECT_EQ(amountText->text, "22");
    EXPECT_EQ(countdown->text, "10m 0s");
    munition->update(3);
    EXPECT_EQ(amountText->text, "25");
    EXPECT_EQ(countdown->text, "Max");
}

// Periods of no length cannot be counted, so the layout is refused while it is built. The
// exception is caught by hand so that its message can be searched for the field name.
TEST_F(MunitionControllerTest, APeriodOfZeroStopsTheLayoutNamingTheField) {
    try {
        Make(5, 0);
        FAIL() << "a zero period was taken";
    } catch (const engine::LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("refillDuration"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace bonus_test
