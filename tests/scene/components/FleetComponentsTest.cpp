/*
 * Tests the fleet's label components in two ways: built from a JSON layout, where names and paths
 * must resolve to the right objects, and built by hand with the wiring table's rows applied. The
 * fixture adds the events and component types on top of FleetTestScene, whose registry and builder
 * it uses, so the base SetUp has to run first.
 */
#include "../../fleet/FleetTestScene.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/OriginalText.h"
#include "fleet/ValueUpdate.h"
#include "scene/Wiring.h"
#include "services/TutorialController.h"

namespace fleet_test {
namespace {

using Scripts::Ui::CreditsPerSecondUpdate;

class FleetComponentsTest : public FleetTestScene {
protected:
    void SetUp() override {
        FleetTestScene::SetUp();
        for (const char* name : {"tutorialIncrease", "shipBought", "shipUpgraded", "shipDockSwitch", "boostChanged", "shipSold"})
            assets.Add<Scripts::Objects::GameEvent>(name);
        scene::RegisterFleetComponents(builder);
        scene::RegisterTutorialComponents(builder);
    }

    // Applies only the fleet's rows of the wiring table to a tree.
    void WireFleet(engine::GameObject& tree) {
        // A row is picked by the component type named in its description; the rest are left out,
        // as the small test trees hold only a few components.
        for (const auto& row : scene::WiringTable())
            for (const char* type : {"Scripts::Ui::ValueUpdate", "Scripts::Ui::CreditsPerSecondUpdate"})
                if (row.describe.find(type) != std::string::npos) row.apply(tree, assets);
    }

    // Malformed JSON makes parse throw, which fails the test that passed it.
    engine::GameObject& Build(const char* layout) {
        return builder.Build(nlohmann::json::parse(layout), *content, "test layout");
    }
};

TEST_F(FleetComponentsTest, LayoutBindsTheControllersAndLabels) {
    // The path "../Fleet" is relative to the object holding the component: from Rate up to Root,
    // then down to Fleet. The other references, such as "Credits" and "tutorialIncrease", are
    // asset names.
    engine::GameObject& root = Build(R"({"name": "Root", "children": [
        {"name": "Fleet", "components": [{"type": "ShipUserController"}, {"type": "ShipController"}]},
        {"name": "Tutorial", "components": [{"type": "TutorialController", "tutorialIncrease": "tutorialIncrease"}]},
        {"name": "Rate", "components": [{"type": "Text", "text": "0/s"},
                                        {"type": "CreditsPerSecondUpdate", "shipUserController": "../Fleet"}]},
        {"name": "Credits", "components": [{"type": "Text"}, {"type": "ValueUpdate", "value": "Credits"}]},
        {"name": "Pattern", "components": [{"type": "Text", "text": "{0} left"}, {"type": "OriginalText"}]}
    ]})");
    auto* fleet = root.Find("Fleet")->GetComponent<ShipUserController>();
    // Comparing pointers shows that the path led to the controller in this tree and not to some
    // other instance.
    EXPECT_EQ(root.Find("Rate")->GetComponent<CreditsPerSecondUpdate>()->shipUserController, fleet);
    EXPECT_EQ(root.Find("Credits")->GetComponent<Scripts::Ui::ValueUpdate>()->value, credits);
    EXPECT_EQ(
        root.Find("Tutorial")->GetComponent<Scripts::Controller::TutorialController>()->tutorialIncrease,
        assets.Find<Scripts::Objects::GameEvent>("tutorialIncrease"));
    EXPECT_EQ(root.Find("Pattern")->GetComponent<Scripts::Ui::OriginalText>()->originalText(), "{0} left");
}

TEST_F(FleetComponentsTest, WiringRefreshesTheRateOnPurchasesAndTheAmountOnItsValue) {
    Ship& kind = Kind("Ship_1", Size::Small, 20, 10);
    kind.buyEvent = assets.Find<Scripts::Objects::GameEvent>("shipBought");
    // The bar is assembled and wired while still staged, and only then committed to the scene.
    auto staged = scene.Stage("Bar");
    auto& rateObject = engine::Scene::AdoptStaged(*staged, scene.Stage("Rate"));
    rateObject.AddComponent<engine::Text>();
    auto& rate = rateObject.AddComponent<CreditsPerSecondUpdate>();
    rate.shipUserController = &Fleet();
    auto& creditsObject = engine::Scene::AdoptStaged(*staged, scene.Stage("Credits"));
    auto& creditsText = creditsObject.AddComponent<engine::Text>();
    creditsObject.AddComponent<Scripts::Ui::ValueUpdate>().value = credits;
    WireFleet(*staged);
    scene.Commit(std::move(staged), content);
    scene.Frame(0.016f);

    // The ship is created and docked after the labels are live, so the rate they first showed
    // cannot already include it.
    ShipUser& ship = MakeShip(kind);
    Docked(MakeDock("Port_1", Size::Small, 0), ship);
    ship.SetBuyed();
    // No frame runs between the purchase and this check: the label has to be refreshed by the
    // event itself. The same goes for the credits below.
    EXPECT_EQ(rate.moneyText->text, "2/s");
    credits->update(42.0);
    EXPECT_EQ(creditsText.text, "42");
}

}  // namespace
}  // namespace fleet_test
