/*
 * Binds the save controller, the welcome-back controller and the screens that go with them. The
 * save controller's binder gathers the controllers, assets and buildings it works with into
 * pointers and lists. The welcome-back controller and its screen each bind credits and creditsIdle
 * as assets, so they work on the same amounts when their layouts name the same assets.
 * RegisterPersistenceComponents pairs each of the five types with its binder.
 */
#include "bonus/MoneyBoost.h"
#include "bonus/MunitionController.h"
#include "bonus/VideoController.h"
#include "core/BoolValue.h"
#include "core/DoubleValue.h"
#include "core/GameController.h"
#include "data/Building.h"
#include "data/FightManager.h"
#include "engine/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUserController.h"
#include "persistence/SaveController.h"
#include "persistence/SaveNotice.h"
#include "persistence/SaveProblem.h"
#include "persistence/WelcomeBack.h"
#include "persistence/WelcomeBackController.h"
#include "ports/PortController.h"
#include "services/PaymentController.h"
#include "scene/Components.h"
#include "scene/components/WidgetBinds.h"
#include "screens/MapBuilding.h"
#include "services/NotificationController.h"

namespace scene {
namespace {

using Scripts::Objects::BoolValue;
using Scripts::Objects::DoubleValue;

// The port, fleet, ship and welcome-back controllers and the values list are read as required
// fields. The rest may be missing, which leaves a null pointer or an empty list, so the save
// controller can be bound in a layout that has only the core pieces.
void BindSaveController(Scripts::Controller::SaveController& c, const engine::Fields& f) {
    using namespace Scripts::Controller;
    c.gameController = f.OptionalComponent<GameController>("gameController");
    c.portController = &f.Component<PortController>("portController");
    c.shipUserController = &f.Component<ShipUserController>("shipUserController");
    c.shipController = &f.Component<ShipController>("shipController");
    c.welcomeBackController = &f.Component<WelcomeBackController>("welcomeBackController");
    c.munitionController = f.OptionalComponent<MunitionController>("munitionController");
    c.notificationController =
        f.OptionalComponent<Scripts::Controller::NotificationController>("notificationController");
    // This is the Bonus MoneyBoost, whereas CreditsPerSecondUpdate binds its field of the same
    // name as a Ui IncomeBoost.
    c.moneyBoost = f.OptionalComponent<Scripts::Bonus::MoneyBoost>("moneyBoost");
    c.fightManager = f.OptionalAsset<Scripts::Data::FightManager>("fightManager");
    c.videoController = f.OptionalComponent<VideoController>("videoController");
    c.paymentController = f.OptionalComponent<PaymentController>("paymentController");
    c.values = f.Assets<DoubleValue>("values");
    // These three lists are asked for only if the field exists; otherwise an empty vector takes
    // their place, so loops over them simply do nothing. The values list above has no such guard.
    c.boolValues = f.Has("boolValues") ? f.Assets<BoolValue>("boolValues") : std::vector<BoolValue*>{};
    c.buildings = f.Has("buildings") ? f.Assets<Scripts::Data::Building>("buildings")
                                     : std::vector<Scripts::Data::Building*>{};
    c.mapBuildings = f.Has("mapBuildings") ? f.Components<Scripts::Screens::MapBuilding>("mapBuildings")
                                           : std::vector<Scripts::Screens::MapBuilding*>{};
    // Both message screens can be null, so reporting a problem must not rely on them being there.
    c.saveProblem = f.OptionalComponent<Scripts::Screens::Overlay::SaveProblem>("saveProblem");
    c.saveNotice = f.OptionalComponent<Scripts::Screens::Overlay::SaveNotice>("saveNotice");
}

// Takes the fleet controller as a must and the money boost as an option; a null moneyBoost means
// no boost is bound.
void BindWelcomeBackController(Scripts::Controller::WelcomeBackController& c, const engine::Fields& f) {
    c.credits = &f.Asset<DoubleValue>("credits");
    c.creditsIdle = &f.Asset<DoubleValue>("creditsIdle");
    c.shipUserController = &f.Component<Scripts::Controller::ShipUserController>("shipUserController");
    c.moneyBoost = f.OptionalComponent<Scripts::Bonus::MoneyBoost>("moneyBoost");
}

void BindWelcomeBack(Scripts::Screens::Overlay::WelcomeBack& c, const engine::Fields& f) {
    c.adButton = &f.Component<engine::Button>("adButton");
    // Adds btnClose and rectTransform, so with adButton and tapToClose this screen binds three
    // separate buttons.
    BindOverlayBase(c, f);
    c.tapToClose = &f.Component<engine::Button>("tapToClose");
    // Three separate DoubleValue assets are bound by pointer: a write through one of them is seen
    // by whatever else holds the same asset.
    c.credits = &f.Asset<DoubleValue>("credits");
    c.creditsIdle = &f.Asset<DoubleValue>("creditsIdle");
    c.creditsIdleDouble = &f.Asset<DoubleValue>("creditsIdleDouble");
    c.txtCredits = &f.Component<Scripts::Ui::OriginalText>("txtCredits");
    // The away text and the particles are extras that may be null; the credits label is required.
    c.txtAway = f.OptionalComponent<Scripts::Ui::OriginalText>("txtAway");
    c.particleCredits = f.OptionalComponent<engine::ParticleSystem>("particleCredits");
}

void BindSaveNotice(Scripts::Screens::Overlay::SaveNotice& c, const engine::Fields& f) {
    c.txtMessage = &f.Component<engine::Text>("txtMessage");
}

void BindSaveProblem(Scripts::Screens::Overlay::SaveProblem& c, const engine::Fields& f) {
    c.txtMessage = &f.Component<engine::Text>("txtMessage");
    // The OK button takes the role of the close button: the layout field is btnOk, the member is
    // btnClose. The export button may be null.
    c.btnClose = &f.Component<engine::Button>("btnOk");
    c.btnExport = f.OptionalComponent<engine::Button>("btnExport");
}

}  // namespace

// Each name here is paired with one type and its binder, so a type and binder have to be changed
// together.
void RegisterPersistenceComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Controller::SaveController>("SaveController", BindSaveController);
    builder.Register<Scripts::Controller::WelcomeBackController>("WelcomeBackController", BindWelcomeBackController);
    builder.Register<Scripts::Screens::Overlay::WelcomeBack>("WelcomeBack", BindWelcomeBack);
    builder.Register<Scripts::Screens::Overlay::SaveProblem>("SaveProblem", BindSaveProblem);
    builder.Register<Scripts::Screens::Overlay::SaveNotice>("SaveNotice", BindSaveNotice);
}

}  // namespace scene
