/*
 * Binds the fleet, value-display and tutorial components to their layout fields. Types that take
 * nothing from the layout still need registering, and they share the empty BindNothing. Fleet and
 * tutorial components are registered by two separate functions, so a caller can add either group
 * without the other.
 */
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "engine/Layout.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUserController.h"
#include "fleet/ValueUpdate.h"
#include "scene/Components.h"
#include "services/TutorialController.h"

namespace scene {

namespace {

using Scripts::Controller::ShipUserController;

// Both registries fill themselves (the fleet from the save, the catalogue from the assets).
void BindNothing(engine::Component&, const engine::Fields&) {}

void BindCreditsPerSecondUpdate(Scripts::Ui::CreditsPerSecondUpdate& c, const engine::Fields& f) {
    c.shipUserController = &f.Component<ShipUserController>("shipUserController");
    // The lookup alone gives null both when the field is absent and when the object lacks an
    // IncomeBoost.
    c.moneyBoost = f.OptionalComponent<Scripts::Ui::IncomeBoost>("moneyBoost");
    // Has tells the two cases apart: no field means no boost and is fine, but a field pointing at
    // the wrong object throws instead of silently dropping the boost.
    if (f.Has("moneyBoost") && !c.moneyBoost) throw f.Fail("moneyBoost", "the object there is no income boost");
}

void BindValueUpdate(Scripts::Ui::ValueUpdate& c, const engine::Fields& f) {
    c.value = &f.Asset<Scripts::Objects::DoubleValue>("value");
}

void BindTutorialController(Scripts::Controller::TutorialController& c, const engine::Fields& f) {
    c.tutorialIncrease = &f.Asset<Scripts::Objects::GameEvent>("tutorialIncrease");
    // A missing list becomes an empty vector, so the building list is optional although Assets is
    // only asked when the field exists.
    c.buildings = f.Has("buildings") ? f.Assets<Scripts::Data::Building>("buildings")
                                     : std::vector<Scripts::Data::Building*>{};
}

}  // namespace

void RegisterFleetComponents(engine::LayoutBuilder& builder) {
    builder.Register<ShipUserController>("ShipUserController", BindNothing);
    builder.Register<Scripts::Controller::ShipController>("ShipController", BindNothing);
    builder.Register<Scripts::Ui::CreditsPerSecondUpdate>("CreditsPerSecondUpdate",
                                                          BindCreditsPerSecondUpdate);
    builder.Register<Scripts::Ui::ValueUpdate>("ValueUpdate", BindValueUpdate);
    // OriginalText is registered with the empty binder too: it has no layout fields of its own to
    // read.
    builder.Register<Scripts::Ui::OriginalText>("OriginalText", BindNothing);
}

void RegisterTutorialComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Controller::TutorialController>("TutorialController", BindTutorialController);
}

}  // namespace scene
