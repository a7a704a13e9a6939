/*
 * Builds a small harbour in code, without asset files, for tests to derive from. SetUp installs
 * the scene, registry and ad service as globals, creates the parts in order of dependence,
 * connects their events in Wire and runs one frame. Tests then act through helpers such as
 * BuyDocks, SetStep and LoadAd, and read the results from the pointers the fixture keeps. The
 * scene and the registry own what these point to.
 */
#pragma once
// The parts of the harbour the map buildings reach: the credits, five docks, the tutorial counter,
// the bottom menu with its five items, the building-bought and boost screens and the ads, each
// event answered as the scene's wiring answers it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../core/ResetSingletons.h"
#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "data/Building.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "../engine/services/FakeRewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/FightMap.h"
#include "fleet/ShipController.h"
#include "fleet/OriginalText.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "screens/BonusMoney.h"
#include "screens/BuildingUnlockedScreen.h"
#include "screens/ShopScreen.h"
#include "screens/MapBuilding.h"
#include "screens/Menu.h"
#include "screens/MenuItem.h"
#include "screens/OverlayScreen.h"
#include "services/AdsSDK.h"
#include "services/TutorialController.h"
#include "ui/Progress.h"

namespace screens_test {

using Scripts::Data::Building;
using Scripts::Screens::MapBuilding;
using Scripts::Screens::Overlay::BonusMoney;
using Scripts::Ui::Menu;
using Scripts::Ui::MenuItem;
using Type = Building::Type;
using Item = Menu::Item;

class BuildingScene : public ::testing::Test {
protected:
    static constexpr int kDocks = 5;

    // Declared before the scene so that it is destroyed after it: the scene's listeners still
    // refer to events held here.
    engine::AssetRegistry assets;
    engine::Scene scene;
    // Stands still unless a test moves it; running frames through the helpers below does not set
    // it.
    engine::ManualWallClock clock{1'767'225'600};
    engine::ScopedWallClock useClock{clock};
    engine::FakeRewardedVideoService adService;
    Scripts::Objects::DoubleValue* credits = nullptr;
    Scripts::Objects::GameEvent* portPurchased = nullptr;
    Scripts::Objects::GameEvent* rewardedAdDone = nullptr;
    Scripts::Controller::TutorialController* tutorial = nullptr;
    Scripts::Controller::PortController* ports = nullptr;
    Scripts::Bonus::MoneyBoost* boost = nullptr;
    Scripts::Ads::AdsSDK* ads = nullptr;
    Menu* menu = nullptr;
    std::map<Item, MenuItem*> items;
    Scripts::Screens::Overlay::OverlayScreen* overlays = nullptr;
    Scripts::Screens::Overlay::BuildingUnlockedScreen* unlocked = nullptr;
    BonusMoney* bonusMoney = nullptr;
    std::map<Type, MapBuilding*> buildings;
    // Shared by all buildings: each sound event raised adds one, whichever building it belongs to.
    int purchaseSounds = 0;

    void SetUp() override {
        using namespace Scripts;
        // Singletons may survive from an earlier test in the same process and would point into its
        // destroyed scene.
        testing_support::ResetSingletons<Controller::TutorialController, Controller::PortController,
                                         Controller::ShipController,
                                         Bonus::MoneyBoost, Ads::AdsSDK, Menu, Screens::Overlay::OverlayScreen>();
        // Scene, registry and ad service are in place before the first Instance() call below, so
        // the controllers are created against this test's world.
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        Ads::AdsSDK::InstallService(&adService);
        credits = &assets.Add<Objects::DoubleValue>("Credits");
        credits->updateEvent = &Event("CreditsUpdate");
        portPurchased = &Event("portPurchased");
        // Step 4 hands the starter ship's cards to the shop.
        assets.Add<Data::Ship>("Ship_1").price = 10;
        (void)Controller::ShipController::Instance();
        tutorial = Controller::TutorialController::Instance();
        tutorial->tutorialIncrease = &Event("tutorialIncrease");
        MakeAds();
        boost = Bonus::MoneyBoost::Instance();
        boost->durationInSeconds = 300;
        // Order matters from here on: the screens copy the menu pointer, the buildings look up
        // their menu items, and Wire walks over the finished buildings.
        MakeDocks();
        MakeMenu();
        MakeScreens();
        for (Type type : {Type::Dock, Type::Fight, Type::Booster, Type::Shop, Type::Captains, Type::Artifacts})
            MakeBuilding(type);
        Wire();
        scene.Frame(1.0f / 60);
    }

    // The globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override {
        Scripts::Ads::AdsSDK::InstallService(nullptr);
        engine::Scene::SetCurrent(nullptr);
        engine::AssetRegistry::Install(nullptr);
    }

    Scripts::Objects::GameEvent& Event(const std::string& name) { return assets.Add<Scripts::Objects::GameEvent>(name); }

    // The child is staged in the parent's own scene and then adopted, which works for a parent
    // that is itself still staged. The parent owns the result.
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::Scene::AdoptStaged(parent, parent.scene().Stage(name));
    }
    template <class T>
    static T& With(engine::GameObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<T>();
    }

    void MakeAds() {
        ads = Scripts::Ads::AdsSDK::Instance();
        ads->rewardedAdStart = &Event("rewardedAdStart");
        // The fixture keeps its own pointer to this event so that tests can raise it without going
        // through an ad.
        rewardedAdDone = ads->rewardedAdDone = &Event("rewardedAdDone");
        ads->rewardedAdClosed = &Event("rewardedAdClosed");
        ads->rewardedAdLoaded = &Event("rewardedAdLoaded");
    }

    void MakeDocks() {
        ports = Scripts::Controller::PortController::Instance();
        // Names count from 1 while the list counts from 0: Port_1 is ports[0] and Port_5 is
        // ports[4]. The docks share one purchase event, so a listener is told that a dock was
        // bought, but not which.
        for (int id = 1; id <= kDocks; ++id) {
            auto& port = scene.CreateObject("Port_" + std::to_string(id)).AddComponent<Scripts::Port::PortMap>();
            port.purchasedEvent = portPurchased;
            ports->ports.push_back(&port);
        }
    }

    void MakeMenu() {
        auto fightMap = scene.Stage("FightMap");
        auto& map = fightMap->AddComponent<Scripts::Fight::FightMap>();
        scene.Commit(std::move(fightMap));
        auto staged = scene.Stage("Menu");
        menu = &staged->AddComponent<Menu>();
        menu->fightMap = &map;
        menu->topBar = &scene.CreateObject("TopBar");
        for (Item item : {Item::Shop, Item::Dock, Item::Booster, Item::Map, Item::Fight}) {
            auto& object = Child(*staged, "Item");
            // The button is added before the MenuItem. Its btn pointer, which Locked reads, is not
            // set here, so the item has to find the button itself.
            object.AddComponent<engine::Button>();
            auto& menuItem = object.AddComponent<MenuItem>();
            menuItem.item = item;
            menuItem.active = &Child(object, "Active");
            menuItem.lockOverlay = &Child(object, "Lock");
            items[item] = &menuItem;
        }
        scene.Commit(std::move(staged));
    }

    void MakeScreens() {
        using namespace Scripts::Screens::Overlay;
        auto staged = scene.Stage("BuildingUnlocked");
        unlocked = &staged->AddComponent<BuildingUnlockedScreen>();
        unlocked->image = &With<engine::Image>(*staged, "Image");
        unlocked->btnClose = &With<engine::Button>(*staged, "Close");
        unlocked->txtName = &With<Scripts::Ui::OriginalText>(*staged, "Name");
        // The Text sits on the same object as the OriginalText and carries the pattern, where {0}
        // marks the place for the name.
        unlocked->txtName->gameObject().AddComponent<engine::Text>().text = "{0}!";
        // Deactivated before the commit, so the screen enters the scene hidden and does not appear
        // for a moment first.
        staged->SetActive(false);
        scene.Commit(std::move(staged));
        // Must come before the registry below, which copies the bonusMoney pointer.
        MakeBonusMoney();
        auto registry = scene.Stage("Overlays");
        overlays = &registry->AddComponent<OverlayScreen>();
        overlays->buildingUnlockedScreen = unlocked;
        overlays->bonusMoney = bonusMoney;
        scene.Commit(std::move(registry));
    }

    void MakeBonusMoney() {
        auto staged = scene.Stage("BonusMoney");
        bonusMoney = &staged->AddComponent<BonusMoney>();
        bonusMoney->playButton = &With<engine::Button>(*staged, "Play");
        bonusMoney->btnClose = &With<engine::Button>(*staged, "Close");
        bonusMoney->remainText = &With<engine::Text>(*staged, "Remain");
        auto& progress = With<Scripts::Ui::Progress>(*staged, "Progress");
        // The sliders are children of the progress object, not of the screen, so they are shown
        // and hidden together with it.
        progress.outerProgress = &With<engine::Slider>(progress.gameObject(), "Outer");
        progress.innerProgress = &With<engine::Slider>(progress.gameObject(), "Inner");
        bonusMoney->progress = &progress;
        bonusMoney->menu = menu;
        staged->SetActive(false);
        scene.Commit(std::move(staged));
    }

    // Creates the building's data and its map object as a pair. The data asset is named after the
    // numeric type, so each type gets its own asset, object and sound event. The price is 100 for
    // each of them, and they share the one credits value.
    void MakeBuilding(Type type) {
        const std::string name = "Building_" + std::to_string(static_cast<int>(type));
        Building& building = assets.Add<Building>(name);
        building.type = type;
        building.price = LargeNumber(100);
        building.buildingName = name;
        auto staged = scene.Stage(name);
        auto& c = staged->AddComponent<MapBuilding>();
        c.building = &building;
        c.image = &With<engine::Image>(*staged, "Image");
        c.imageFull = &With<engine::Image>(*staged, "ImageFull");
        c.btnBuy = &With<engine::Button>(*staged, "BtnBuy");
        c.btnBuyText = &With<Scripts::Ui::OriginalText>(c.btnBuy->gameObject(), "Label");
        c.btnBuyText->gameObject().AddComponent<engine::Text>().text = "$ {0}";
        c.btnOpen = &With<engine::Button>(*staged, "BtnOpen");
        c.credits = credits;
        c.tutorialArrowBuy = &Child(*staged, "ArrowBuy");
        c.tutorialArrowOpen = &Child(*staged, "ArrowOpen");
        c.buildingNameWrapper = &Child(*staged, "Name");
        c.lockIcon = &Child(*staged, "Lock");
        c.soundEvent = &Event(name + " sound");
        // Null for Captains and Artifacts, which have no item in the menu.
        c.menuItem = MenuFor(type);
        Answer(*c.soundEvent, [this] { ++purchaseSounds; });
        scene.Commit(std::move(staged));
        // The reference stays usable after the commit, which hands the staged object over to the
        // scene.
        buildings[type] = &c;
    }

    // The menu's Map item is not returned for any type, as no building opens it.
    MenuItem* MenuFor(Type type) {
        switch (type) {
            case Type::Dock: return items[Item::Dock];
            case Type::Fight: return items[Item::Fight];
            case Type::Booster: return items[Item::Booster];
            case Type::Shop: return items[Item::Shop];
            default: return nullptr;
        }
    }

    // The listener gets an object of its own, so hiding or destroying a screen does not touch it.
    void Answer(Scripts::Objects::GameEvent& event, std::function<void()> response) {
        auto& listener = scene.CreateObject("listener").AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&event);
        listener.AddResponse(std::move(response));
    }

    // Puts the listener on the component's own object, unlike Answer, so the two live and die
    // together and the captured reference cannot outlast its target. The word template is needed
    // before AddComponent because the type of component depends on T.
    template <class T>
    void AnswerOn(T& component, Scripts::Objects::GameEvent& event, void (T::*method)()) {
        auto& listener = component.gameObject().template AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(&event);
        listener.AddResponse([&component, method] { (component.*method)(); });
    }

    // The rows of the scene's wiring these parts use.
    void Wire() {
        // Each building listens to three things that can change its state: a dock purchase, a
        // tutorial step and a change of the credits. This needs the events from SetUp and MakeAds
        // to exist already.
        for (auto [type, b] : buildings) {
            AnswerOn(*b, *portPurchased, &MapBuilding::OnDockPurchased);
            AnswerOn(*b, *tutorial->tutorialIncrease, &MapBuilding::CheckTutorial);
            AnswerOn(*b, *credits->updateEvent, &MapBuilding::OnCreditsUpdate);
        }
        AnswerOn(*bonusMoney, *ads->rewardedAdLoaded, &BonusMoney::CheckButton);
        AnswerOn(*bonusMoney, *rewardedAdDone, &BonusMoney::OnVideoDone);
    }

    // The ad service reports ready, and the first ad loads.
    void LoadAd() {
        // lastAd() needs an ad to return, so initialization has to complete first. The frame at
        // the end runs before a test looks at the buttons.
        adService.CompleteInitialization();
        adService.lastAd().CompleteLoad();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60);
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames. Plain truncation could lose
    // one when the product falls just under a whole number.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Starts from the first dock on each call and passes true for that one only. The count must
    // not exceed kDocks, as the list is indexed without a check.
    void BuyDocks(int count) {
        for (int i = 0; i < count; ++i) ports->ports[static_cast<std::size_t>(i)]->SetPurchased(i == 0);
    }
    // Jumps to the step directly and raises the event by hand, so listeners react without the
    // steps between having been played.
    void SetStep(int step) {
        tutorial->currentStep = step;
        tutorial->tutorialIncrease->Rais();
    }
    void Pay(double amount) { credits->update(amount); }

    // Looks at the object's own flag only; a hidden parent does not make its child count as
    // hidden.
    [[nodiscard]] static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }
    [[nodiscard]] static bool Shown(const engine::GameObject* o) { return o->activeSelf(); }
    // Needs both signs, the overlay and the disabled button. A false result therefore says only
    // that at least one of them is missing.
    [[nodiscard]] bool Locked(Item item) const {
        const MenuItem* m = items.at(item);
        return m->lockOverlay->activeSelf() && !m->btn->interactable();
    }
    // Runs 18 frames after the call, so that a closing animation can play out before the test goes
    // on.
    void CloseUnlockedScreen() {
        unlocked->Close();
        Seconds(0.3);
    }
};

}  // namespace screens_test
