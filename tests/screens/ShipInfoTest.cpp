/*
 * Runs the ship info screen, built from its authored layout, over a small harbour with a scrolling
 * map. A typical test makes a ship kind, buys ships of it, places them in docks or leaves them in
 * the inventory, shows one and clicks through the screen, then reads labels, levels, credits,
 * saves and the map position. Docks go to the controller and ships into docks before Show, because
 * the arrows, the dock button and the map glide depend on where the ships are. Credits, clock,
 * zoom and the save counter are shared within a test.
 */
#include "../CaseName.h"
#include "../ports/MapTestScene.h"
#include "core/Autosave.h"
#include "core/Utils.h"
#include "engine/ui/Slider.h"
#include "fleet/OriginalText.h"
#include "ports/UIExtensions.h"
#include "screens/ShipInfo.h"
#include "ui/LongClick.h"

namespace ports_test {
namespace {

using brontavo::test::operator<<;
using Scripts::Screens::Overlay::ShipInfo;

// The authored ship info screen over a small harbour with a map view, as the game builds it.
class ShipInfoTest : public MapTestScene {
protected:
    // The events and component types are registered ahead of LoadFile so that they are there when
    // the layout is built. The two assertions stop the setup before the lines after them use the
    // screen.
    void SetUp() override {
        MapTestScene::SetUp();
        assets.Add<Scripts::Objects::GameEvent>("shipToPort");
        upgraded = &assets.Add<Scripts::Objects::GameEvent>("shipUpgraded");
        scene::RegisterFleetComponents(builder);
        scene::RegisterScreenComponents(builder);
        builder.LoadFile(std::filesystem::path(BRONTAVO_ASSET_DIR) / "layouts" / "ShipInfo.json");
        info = scene.FindObjectOfType<ShipInfo>();
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(Scripts::Port::ShipInfoView::Find(), info) << "the docks reach the screen";
        toPort.Attach(*content, *info->shipToPortEvent);
        kind = &Kind("Ship_1", Size::Small, 50);
        Scripts::Controller::Autosave::Install(&saves);
    }

    // Gives the kind plain numbers that can be checked by hand: health 100 with 12.5 more a level,
    // damage 10 with 1.5 more. The 6 passed on is the loop time in seconds that the sail time
    // tests expect.
    Scripts::Data::Ship& Kind(const std::string& name, Size size, int maxLevel) {
        auto& k = MakeKind(name, 6);
        k.shipName = "Test " + name;
        k.spriteShop = name + "_shop";
        k.shipSize = size;
        k.maxLevel = maxLevel;
        k.health = 100;
        k.healthUpgrade = 12.5f;
        k.damage = 10;
        k.damageUpgrade = 1.5f;
        k.reloadInSeconds = 2;
        k.upgradeEvent = upgraded;
        return k;
    }

    // Owned ships bought one second apart, as the shop would.
    ShipUser& Bought(Scripts::Data::Ship& k, int level = 1) {
        // Moving the clock first gives each ship a later purchase time than the one before.
        // Stepping through the inventory follows that time, so without this the order would rest
        // on ties.
        clock.Advance(1);
        ShipUser& ship = MakeShip(k, level);
        ship.SetBuyed();
        return ship;
    }

    [[nodiscard]] std::string Label(engine::Text* text) const { return text->text; }
    [[nodiscard]] static std::string Label(Scripts::Ui::OriginalText* text) { return text->text()->text; }
    // Asks for activity in the whole hierarchy, so a label under a hidden parent counts as hidden
    // even if its own flag is on.
    [[nodiscard]] static bool Visible(engine::Component* c) { return c->gameObject().activeInHierarchy(); }
    [[nodiscard]] ShipUser* Shown() const { return info->shipUser(); }

    // The glide has ended with the dock at the centre of the part of the map above the panel.
    void ExpectInTheMapWindow(const PortMap& dock) const {
        // A failed assertion here leaves this helper alone; the calling test carries on after it.
        ASSERT_NE(info->mapWindow, nullptr);
        // Compares the two centres in world coordinates, to within half a unit on each axis, so
        // the zoom and scroll of the map are already taken into account.
        const engine::Vec2 at = dock.gameObject().WorldRect().center();
        const engine::Vec2 window = info->mapWindow->WorldRect().center();
        EXPECT_NEAR(at.x, window.x, 0.5f) << dock.gameObject().name();
        EXPECT_NEAR(at.y, window.y, 0.5f) << dock.gameObject().name();
    }

    // Counts the saves a purchase asks for.
    struct Saves : Scripts::Controller::Autosave::Saver {
        int count = 0;
        bool SaveAfterPurchase() override {
            ++count;
            return true;
        }
    };

    void TearDown() override {
        // Autosave was given the address of a member of this object, so it has to let go of it
        // before the object is destroyed.
        Scripts::Controller::Autosave::Uninstall(&saves);
        MapTestScene::TearDown();
    }

    Saves saves;
    ShipInfo* info = nullptr;
    Scripts::Data::Ship* kind = nullptr;
    Scripts::Objects::GameEvent* upgraded = nullptr;
    EventCounter toPort;
};

TEST_F(ShipInfoTest, TheLevelBarFollowsTheLevelRanges) {
    // barMax is the width of the level range and barValue the progress within it. Level 250 of 300
    // lies in a range that starts at 200, which gives 50 of 100. Level 55 of 60 starts at 50,
    // which gives 5 of 10, as the maximum cuts that range short. At the maximum the bar is simply
    // full, 1 of 1, and the hint goes.
    struct Case {
        int maxLevel, level;
        const char* label;
        float barMax, barValue;
        bool hint;
    };
    for (const Case& c :
         {Case{50, 3, "Level 3/25", 25, 3, true}, Case{50, 24, "Level 24/25", 25, 24, true},
          Case{50, 25, "Level 25/50", 25, 0, true}, Case{60, 55, "Level 55/60", 10, 5, true},
          Case{300, 250, "Level 250/300", 100, 50, true}, Case{50, 50, "Level: 50", 1, 1, false}}) {
        // Adding the level to 100 gives each case a kind name of its own, such as Ship_103 for
        // level 3.
        auto& k = Kind("Ship_" + std::to_string(100 + c.level), Size::Small, c.maxLevel);
        info->Show(Bought(k, c.level));
        EXPECT_EQ(Label(info->shipLevel), c.label);
        EXPECT_FLOAT_EQ(info->shipLevelSlider->maxValue(), c.barMax) << c.label;
        EXPECT_FLOAT_EQ(info->shipLevelSlider->value(), c.barValue) << c.label;
        EXPECT_EQ(info->shipBoostInfo->activeSelf(), c.hint) << c.label;
    }
}

TEST_F(ShipInfoTest, AtTheMaximumLevelThePriceGivesWayToTheMaximumText) {
    ShipUser& ship = Bought(*kind, 50);
    // Far more credits than an upgrade costs, so the maximum level is the one thing that can
    // disable the button and stop the upgrade.
    credits->Load(LargeNumber(1e30));
    info->Show(ship);
    EXPECT_FALSE(Visible(info->upgradeText));
    EXPECT_TRUE(Visible(info->upgradeTextMax));
    EXPECT_FALSE(info->upgradeButton->interactable());
    info->Upgrade();  // a click that slipped through
    EXPECT_EQ(ship.level(), 50);
    EXPECT_EQ(Credits(), LargeNumber(1e30));
    // No next level: no gain of one is shown.
    for (auto* label : {info->capacity, info->revenue, info->health, info->attack, info->damage})
        EXPECT_EQ(Label(label).find("(+"), std::string::npos) << Label(label);
    EXPECT_EQ(Label(info->capacity), "Cargo: " + Scripts::Utils::FormatNumber(ship.Capacity()));
    // The counterpart one level lower: here a gain is shown, so its absence above is due to the
    // maximum and not to a label that never has one.
    info->Show(Bought(*kind, 49));
    EXPECT_NE(Label(info->capacity).find("(+"), std::string::npos);
}

TEST_F(ShipInfoTest, UpgradingAcrossARangeBoundarySwitchesLabelAndBarAtOnce) {
    ShipUser& ship = Bought(*kind, 24);
    // The 7 on top of the price must be what remains, which shows that the price of the old level
    // was charged, exactly once.
    credits->Load(ship.UpgradePrice() + LargeNumber(7));
    info->Show(ship);
    ASSERT_TRUE(info->upgradeButton->interactable());
    info->upgradeButton->Click();
    EXPECT_EQ(ship.level(), 25);
    // Level 25 belongs to the range it opens: the bar goes from 24 of 25 to 0 of 25 rather than
    // stopping at full.
    EXPECT_EQ(Label(info->shipLevel), "Level 25/50");
    EXPECT_FLOAT_EQ(info->shipLevelSlider->maxValue(), 25);
    EXPECT_FLOAT_EQ(info->shipLevelSlider->value(), 0);
    EXPECT_EQ(Credits(), LargeNumber(7));
    // Reaching level 25 also raises the speed, which a level 1 ship shows as 100%.
    EXPECT_EQ(Label(info->speed), "Speed: 110%");
    // The price is read again after the upgrade, so the button has to show the cost of the next
    // level and not the one just paid.
    EXPECT_EQ(Label(info->upgradeText),
              "Upgrade <sprite=coin> " + Scripts::Utils::FormatNumber(ship.UpgradePrice()));
}

TEST_F(ShipInfoTest, CreditsExactlyThePriceAllowOneUpgradeAndLeaveZero) {
    ShipUser& ship = Bought(*kind, 3);
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    Docked(dock, ship);
    MakeController({&dock});
    EventCounter upgrades;
    upgrades.Attach(*content, *upgraded);
    credits->Load(ship.UpgradePrice());
    info->Show(ship);
    EXPECT_TRUE(info->upgradeButton->interactable());
    info->upgradeButton->Click();
    EXPECT_EQ(ship.level(), 4);
    EXPECT_EQ(Credits(), LargeNumber(0));
    EXPECT_EQ(upgrades.count, 1);
    EXPECT_EQ(saves.count, 1) << "an upgrade is a purchase: saved at once";
    EXPECT_FALSE(info->upgradeButton->interactable());
    // Called past the disabled button, Upgrade has to check the credits itself.
    info->Upgrade();
    EXPECT_EQ(ship.level(), 4) << "nothing happens without the credits";
}

// Its ship left the fleet while the screen is open (sold from it, then cargo landed during the
// close; or a load that no longer has it): credits, buttons and frames touch nothing of the old
// ship, charge nothing, and the screen goes.
TEST_F(ShipInfoTest, AShipThatLeftTheFleetIsNeitherShownNorChargedAndTheScreenCloses) {
    ShipUser& ship = Bought(*kind, 3);
    credits->Load(LargeNumber(1e9));
    info->Show(ship);
    // Sold through the ship and not through the screen, so the screen stays open while its ship is
    // already gone. From here shipUser() gives null, and the calls that follow must each cope with
    // that.
    ship.Sell();
    EXPECT_EQ(info->shipUser(), nullptr);
    credits->update(LargeNumber(5));  // a cargo lands: the screen hears of the new credits
    info->OnCreditsUpdate();
    info->Upgrade();
    info->SwitchDock();
    info->Sell();
    info->SwitchLeft();
    // The 5 that landed is the whole change: the sale here pays nothing into the credits, and none
    // of the calls above charges or pays anything.
    EXPECT_EQ(Credits(), LargeNumber(1e9 + 5)) << "nothing paid for a ship that is gone";
    EXPECT_EQ(saves.count, 0);
    // Once these frames have run, the reference to the ship must not be used any more, so just the
    // screen is checked.
    Run(1.0f, 1.0f / 30);  // the sold ship is freed; the screen closes by itself
    EXPECT_FALSE(info->gameObject().activeSelf());
}

TEST_F(ShipInfoTest, StatsShowTheNextLevelsGains) {
    kind->reloadInSeconds = 1.2f;
    ShipUser& ship = Bought(*kind, 1);
    info->Show(ship);
    using Scripts::Utils;
    // Calls a per-level function of the kind for level 2, the level after that of the ship shown.
    // The gain on the label is that value minus the ship's present one.
    const auto next = [&](auto f) { return (kind->*f)(2); };
    EXPECT_EQ(Label(info->capacity),
              "Cargo: " + Utils::FormatNumber(ship.Capacity()) + " (+" +
                  Utils::FormatNumber(next(&Scripts::Data::Ship::CapacityForLevel) - ship.Capacity()) + ")");
    EXPECT_EQ(Label(info->time), "Loop: " + Utils::formatDuration(6));
    EXPECT_EQ(Label(info->speed), "Speed: 100%");
    EXPECT_EQ(Label(info->health), "Health: 100 (+12.5)");
    EXPECT_EQ(Label(info->attack), "Attack: 10 (+1.5)");
    // Damage per second is damage divided by reload time: 10 / 1.2 gives 8.33, and the gain of 1.5
    // / 1.2 gives 1.25.
    EXPECT_EQ(Label(info->damage), "Damage: 8.33/s (+1.25/s)");
    // Widened to double, 1.2f reads about 1.20000005, so the label has to be formatted from the
    // float.
    EXPECT_EQ(Label(info->reload), "Reload: 1.2 s") << "the float as written, not its widened digits";
    EXPECT_EQ(info->shipImage->sprite, "Ship_1_shop");
    EXPECT_EQ(Label(info->shipName), "Test Ship_1");
    // The tab shown last stays selected for the next ship.
    info->fightTabButton->Click();
    info->Show(Bought(*kind));
    EXPECT_TRUE(info->fightInfoTab->activeSelf());
    EXPECT_FALSE(info->shipInfoTab->activeSelf());
}

TEST_F(ShipInfoTest, ADockedShipGoesToTheInventoryAnInventoryShipToAFreeDock) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    PortMap& other = MakeDock("Port_2", Size::Medium, 0);
    // This dock is bought and empty but of another size, so it must not count as a free place for
    // the small ship further down.
    other.SetPurchased(true);
    MakeController({&dock, &other});
    ShipUser& docked = Bought(*kind);
    Docked(dock, docked);
    info->Show(docked);
    // A docked ship cannot be sold from here; it first has to go to the inventory, where the sell
    // button appears.
    EXPECT_FALSE(Visible(info->sellButton));
    EXPECT_TRUE(Visible(info->addInventoryButton));
    EXPECT_FALSE(Visible(info->addDockButton));
    EXPECT_FALSE(info->background->enabled()) << "the harbour stays in sight";

    ShipUser& spare = Bought(*kind);
    info->Show(spare);
    EXPECT_TRUE(Visible(info->sellButton));
    EXPECT_TRUE(Visible(info->addDockButton));
    EXPECT_FALSE(Visible(info->addInventoryButton));
    EXPECT_FALSE(info->addDockButton->interactable()) << "the only small dock is taken";
    EXPECT_TRUE(info->background->enabled());

    dock.RemoveShip();
    // Shown again after the dock was emptied, so that the dock button is worked out anew.
    info->Show(spare);
    ASSERT_TRUE(info->addDockButton->interactable());
    info->addDockButton->Click();
    // The ship goes to the small dock that was freed, not to the medium one that was free all
    // along.
    EXPECT_EQ(spare.port, &dock);
    EXPECT_EQ(toPort.count, 1);
    EXPECT_FALSE(info->gameObject().activeSelf()) << "hidden at once, no closing animation";
}

struct StepCase {
    const char* name;
    std::vector<int> occupied;  // dock numbers holding a ship, of docks 1..4 (all bought)
    int from;
    // Dock numbers expected after one press of either arrow. With ships in docks 2 and 3, both
    // arrows lead from 2 to 3, one of them by wrapping round.
    int left, right;
};

class ShipInfoStepTest : public ShipInfoTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ShipInfoStepTest, SteppingBetweenDockedShipsWrapsAndScrollsTheMap) {
    const StepCase& c = GetParam();
    std::vector<PortMap*> docks;
    for (int id = 1; id <= 4; ++id) docks.push_back(&MakeDock("Port_" + std::to_string(id), Size::Small, 0));
    // Places the docks on a diagonal, from (-900, 400) in steps of 600 across and 300 down to
    // (900, -500), so that a glide between any two has to move the map on both axes.
    for (int i = 0; i < 4; ++i)
        docks[i]->gameObject().rect.anchoredPosition = {-900.0f + 600 * i, 400.0f - 300 * i};
    MakeController(docks);
    for (PortMap* dock : docks) dock->SetPurchased(true);
    for (int id : c.occupied) Docked(*docks[id - 1], Bought(*kind));
    // A frame of zero length lets the scene settle without any time passing before the first ship
    // is shown.
    scene.Frame(0);
    info->Show(*docks[c.from - 1]->shipUser());
    EXPECT_TRUE(info->btnLeft->interactable());
    info->btnLeft->Click();
    EXPECT_EQ(Shown()->port->Id(), c.left);
    // Gives the glide time to end; until then the dock is still on its way to the window.
    Run(0.25f);
    ExpectInTheMapWindow(*PortMap::Of(*Shown()));
    // Goes back to the starting ship so that the right arrow is tested from there and not from
    // where the left one led.
    info->Show(*docks[c.from - 1]->shipUser());
    info->btnRight->Click();
    EXPECT_EQ(Shown()->port->Id(), c.right);
}

// In "a gap", left from dock 3 passes over the empty dock 2 to dock 1. From dock 1, left wraps
// round to dock 4, and right passes over dock 2 to dock 3.
INSTANTIATE_TEST_SUITE_P(Docks, ShipInfoStepTest,
                         ::testing::Values(StepCase{"all four, from dock 1", {1, 2, 3, 4}, 1, 4, 2},
                                           StepCase{"all four, from the last", {1, 2, 3, 4}, 4, 3, 1},
                                           StepCase{"dock 1 empty, from the lowest", {2, 3}, 2, 3, 3},
                                           StepCase{"a gap", {1, 3, 4}, 3, 1, 4},
                                           StepCase{"a gap, from dock 1", {1, 3, 4}, 1, 4, 3}),
                         brontavo::test::CaseName{});

// Docks placed so that the view can bring each into the window without leaving the map.
TEST_F(ShipInfoTest, ADocksShipButtonGlidesTheDockAboveThePanelAndClosingGlidesBack) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    dock.gameObject().rect.anchoredPosition = {300, -500};
    MakeController({&dock});
    Docked(dock, Bought(*kind));
    scene.Frame(0);
    // Remembered before the click, because closing the screen must bring the map back to exactly
    // this position.
    const engine::Vec2 before = zoom->normalizedPosition();
    dock.shipButton->Click();
    EXPECT_EQ(Shown(), dock.shipUser());
    Run(0.25f);
    ExpectInTheMapWindow(dock);
    // Without this, the test would also pass if the dock had been in the window from the start and
    // nothing had glided at all.
    EXPECT_GT(std::abs(zoom->normalizedPosition().y - before.y), 0.01f) << "the map has moved";

    // Closed, the map glides back to where the player had it.
    info->Close();
    // Long enough for both the closing of the screen and the glide back of the map.
    Run(1);
    ASSERT_FALSE(info->gameObject().activeSelf());
    EXPECT_NEAR(zoom->normalizedPosition().x, before.x, 1e-3);
    EXPECT_NEAR(zoom->normalizedPosition().y, before.y, 1e-3);
}

// As the game's map: the lowest dock has sea enough below it to reach the window at the start
// zoom. Zoomed out that sea is short on screen; the map scrolls past its lower edge (under the
// panel) so the dock still gets there, and the room is given back once the map has glided back.
TEST_F(ShipInfoTest, ZoomedOutTheLowestDockStillGlidesIntoTheWindow) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    MakeController({&dock});
    Docked(dock, Bought(*kind));
    scene.Frame(0);
    const float start = zoom->currentZoom();
    // The distance on screen from the lower edge of the view to the centre of the window, which is
    // how far up the dock has to come.
    const float reach = info->mapWindow->WorldRect().center().y - zoom->View().WorldRect().y;
    const float bottom = content->OwnLocalRect().y;
    // Dividing by the zoom turns that distance into map units, and 20 more leave a small margin.
    // With a reach of 600 and a start zoom of 2 the dock would lie 320 units above the map's lower
    // edge. At zoom 1.5 those are 480 on screen, 120 short of the window, and the map has to
    // scroll past its edge to make up for them.
    dock.gameObject().rect.anchoredPosition = {0, bottom + reach / start + 20};
    // With no smoothing the zoom jumps to its target within one frame, which the assertion in the
    // loop relies on.
    zoom->targetSmoothing = 0;
    for (const float z : {start, 1.5f, zoom->minZoom}) {
        zoom->SetTargetZoom(z);
        scene.Frame(0);
        ASSERT_FLOAT_EQ(zoom->currentZoom(), z);
        // Each round starts from the centre of the map, so no round depends on where the one
        // before it ended.
        zoom->SetNormalizedPosition({0.5f, 0.5f});
        const engine::Vec2 before = zoom->normalizedPosition();
        dock.shipButton->Click();
        Run(0.25f);
        ExpectInTheMapWindow(dock);
        if (z == start) {
            EXPECT_EQ(zoom->lowerOverscroll, 0) << "nothing lent at the start zoom";
        } else {
            // A normalized position of 0 is the lower edge of the map, so a negative one means the
            // view has gone below it.
            EXPECT_LT(zoom->normalizedPosition().y, 0) << z << ": past the lower edge";
        }
        info->Close();
        Run(1);
        EXPECT_NEAR(zoom->normalizedPosition().y, before.y, 1e-3) << z;
        // The extra room is lent for as long as the screen is open; left in place, it would let
        // the player scroll beyond the map.
        EXPECT_EQ(zoom->lowerOverscroll, 0) << z;
        EXPECT_FLOAT_EQ(zoom->currentZoom(), z) << "the player's zoom is kept";
    }
}

TEST_F(ShipInfoTest, TheMapWindowIsThePartOfTheMapAboveThePanel) {
    ASSERT_NE(info->mapWindow, nullptr);
    // World y grows upwards here: y is the lower edge of a rect and y plus height its upper one.
    const engine::Rect window = info->mapWindow->WorldRect();
    const engine::Rect panel = info->rectTransform->WorldRect();
    EXPECT_NEAR(window.y, panel.y + panel.height, 0.5f) << "it starts at the panel's top edge";
    EXPECT_GT(window.height, 0);
}

TEST_F(ShipInfoTest, OneDockedShipDisablesBothArrows) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    MakeController({&dock});
    Docked(dock, Bought(*kind));
    Bought(*kind);  // in the inventory: docked ships step through docks only
    info->Show(*dock.shipUser());
    // The arrows would lead back to the same ship, so both are off, although a second ship of the
    // same kind lies in the inventory.
    EXPECT_FALSE(info->btnLeft->interactable());
    EXPECT_FALSE(info->btnRight->interactable());
}

TEST_F(ShipInfoTest, SteppingBetweenInventoryShipsFollowsPurchaseTimeAndWraps) {
    auto& medium = Kind("Ship_5", Size::Medium, 50);
    ShipUser& a = Bought(*kind);
    Bought(medium);  // another size: never a step
    ShipUser& b = Bought(*kind);
    ShipUser& c = Bought(*kind);
    // Starts from the middle one of the three small ships, so there is a step to each side before
    // anything wraps.
    info->Show(b);
    EXPECT_TRUE(info->btnLeft->interactable());
    info->SwitchLeft();
    EXPECT_EQ(Shown(), &a);
    info->SwitchLeft();
    EXPECT_EQ(Shown(), &c) << "wraps to the latest";
    info->SwitchRight();
    EXPECT_EQ(Shown(), &a) << "wraps to the earliest";
    info->SwitchRight();
    EXPECT_EQ(Shown(), &b);

    // Ships bought in the same second: left wraps to the last of them, right to the first.
    ShipUser& d = MakeShip(*kind);
    d.SetBuyed();  // same second as c
    info->Show(a);
    info->SwitchLeft();
    EXPECT_EQ(Shown(), &d);
    info->Show(d);
    // From the last of the tied ships nothing comes later, so right has to wrap to the earliest.
    // If the tie were ordered the other way round, c would come next.
    info->SwitchRight();
    EXPECT_EQ(Shown(), &a);
}

TEST_F(ShipInfoTest, SailTimeShowsTheLoopOrWhatIsLeftOfIt) {
    PortMap& dock = MakeDock("Port_1", Size::Small, 0);
    MakeController({&dock});
    ShipUser& ship = Bought(*kind);
    Docked(dock, ship);
    // The fill amount tells the screen whether the ship is under way: 0 means it waits, and the
    // full loop time is shown.
    dock.fullTime->SetFillAmount(0);  // as authored: empty while the ship waits
    info->Show(ship);
    EXPECT_TRUE(Visible(info->time));
    EXPECT_FALSE(Visible(info->timeRunning));
    dock.shipButton->Click();  // the screen is open already: only refreshed
    scene.Frame(0);
    dock.shipMap()->gameObject().GetComponent<engine::Button>()->Click();  // starts the 6 s loop
    // 1.5 s of the 6 s loop pass, which leaves 4.5 s. The label rounds that up, so it reads 5 of
    // 6.
    Run(1.5f);
    EXPECT_FALSE(Visible(info->time));
    EXPECT_TRUE(Visible(info->timeRunning));
    EXPECT_EQ(Label(info->timeRunning),
              "Loop: " + Scripts::Utils::formatDuration(5) + " of " + Scripts::Utils::formatDuration(6))
        << "4.5 s left, rounded up";
    // Together with the 1.5 s before, this makes 6.5 s and takes the ship past the end of its
    // loop.
    Run(5);
    EXPECT_TRUE(Visible(info->time)) << "back in the dock";
}

TEST_F(ShipInfoTest, SailTimeIgnoresOtherShipsAndAHiddenScreen) {
    PortMap& one = MakeDock("Port_1", Size::Small, 0);
    PortMap& two = MakeDock("Port_2", Size::Small, 0);
    MakeController({&one, &two});
    ShipUser& shown = Bought(*kind);
    ShipUser& other = Bought(*kind);
    Docked(one, shown);
    Docked(two, other);
    one.fullTime->SetFillAmount(0);
    info->Show(shown);
    const std::string before = Label(info->timeRunning);
    // The other ship's dock is half filled, so taking the update for the wrong ship would switch
    // the labels and change the text.
    two.fullTime->SetFillAmount(0.5f);
    info->UpdateSailTime(other);
    EXPECT_TRUE(Visible(info->time));
    EXPECT_EQ(Label(info->timeRunning), before);
    info->gameObject().SetActive(false);
    one.fullTime->SetFillAmount(0.5f);
    info->UpdateSailTime(shown);
    // Reads the label's own flag, since Visible would be false for anything on a hidden screen.
    // The flag shows that the update did not switch the labels.
    EXPECT_TRUE(info->time->gameObject().activeSelf());
    EXPECT_EQ(Label(info->timeRunning), before);
}

struct HoldCase {
    const char* name;
    int maxLevel;
    int affordable;  // upgrades the credits pay for, from level 1
    // From level 1, seven paid upgrades lead to level 8. With 40 paid for but a maximum of 6, the
    // maximum ends it first.
    int expectedLevel;
};

class ShipInfoHoldTest : public ShipInfoTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ShipInfoHoldTest, HoldingUpgradeRepeatsUntilTheCreditsOrTheMaximumRunOut) {
    const HoldCase& c = GetParam();
    auto& k = Kind("Ship_7", Size::Small, c.maxLevel);
    ShipUser& ship = Bought(k);
    LargeNumber total;
    // A second ship of the same kind is upgraded step by step to add up the prices, so that the
    // ship under test stays at level 1.
    ShipUser& probe = MakeShip(k);
    for (int i = 0; i < c.affordable; ++i) {
        total += probe.UpgradePrice();
        probe.Upgrade();
    }
    credits->Load(total);
    info->Show(ship);
    ASSERT_NE(info->upgradeButton->gameObject().GetComponent<Scripts::Ui::LongClick>(), nullptr);
    // Presses without letting go. Click would stand for a complete press and would not start the
    // repeats.
    info->upgradeButton->OnPointerDown();
    // Frames of 0.02 s: fourteen of them end at 0.28 s, and one more reaches the 0.3 s at which
    // the first repeat is due.
    Run(0.28f, 0.02f);
    EXPECT_EQ(ship.level(), 1) << "nothing before 0.3 s";
    Run(0.02f, 0.02f);
    EXPECT_EQ(ship.level(), 2) << "the first repeat at 0.3 s";
    // Time enough for the repeats to reach the end in both cases, while the button is still held
    // down.
    Run(10, 0.02f);
    EXPECT_EQ(saves.count, 0) << "nothing saved while held";
    info->upgradeButton->OnPointerUp();
    // The save comes in the frame after the release, so one frame has to run before it is counted.
    Run(0.02f, 0.02f);
    EXPECT_EQ(saves.count, 1) << "one save for the whole hold, once let go";
    // Another second after the release must bring neither a second save nor further upgrades.
    Run(1, 0.02f);
    EXPECT_EQ(saves.count, 1);
    EXPECT_EQ(ship.level(), c.expectedLevel);
    EXPECT_GE(Credits(), LargeNumber(0));
    // Below the maximum it was the credits that ended the repeats, so what is left has to be less
    // than the next price. At the maximum, credits may well be left over.
    if (c.maxLevel > c.expectedLevel) {
        EXPECT_LT(Credits(), ship.UpgradePrice());
    }
    EXPECT_FALSE(info->upgradeButton->interactable());
}

INSTANTIATE_TEST_SUITE_P(Upgrade, ShipInfoHoldTest,
                         ::testing::Values(HoldCase{"credits run out", 50, 7, 8},
                                           HoldCase{"maximum level", 6, 40, 6}),
                         brontavo::test::CaseName{});

}  // namespace
}  // namespace ports_test
