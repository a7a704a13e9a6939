/*
 * Builds a working slice of the game in memory, without asset files: values, ship kinds, docks,
 * controllers, two hidden screens and a save controller with its own folder. The constructor
 * resets the singletons, makes its registry and scene the current ones, then wires the parts in an
 * order where later steps use pointers set by earlier ones. Tests move time with Away, run the
 * scene with Frames, and inspect the store, the files or the public pointers. Since the registry,
 * scene and clock are installed globally, only one harbour may live at a time.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bonus/MoneyBoost.h"
#include "bonus/MunitionController.h"
#include "core/DoubleValue.h"
#include "core/Singleton.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUserController.h"
#include "persistence/SaveController.h"
#include "persistence/SaveProblem.h"
#include "persistence/WelcomeBack.h"
#include "persistence/WelcomeBackController.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"
#include "ports/ShipMap.h"
#include "screens/OverlayScreen.h"
#include "services/TutorialController.h"

namespace brontavo::test {

// A small harbour for the save and offline-earnings tests (and the save benchmark): small ship kinds, a row of small
// docks with real sailing ships, the fleet, the tutorial, the welcome-back and save-problem
// screens, and a save store in a fresh folder. The wall clock stands still until told.
class Harbour {
public:
    // Seconds on the wall clock when a harbour begins. It fits a signed 32-bit integer, which the
    // saved times are compared as, with room for the hours the tests add.
    static constexpr double kStart = 1'700'000'000.0;

    // The order of the steps matters. The values come first because docks and screens store
    // pointers to them, and MakeSave comes last because it collects the docks, controllers and
    // problem screen made before it.
    explicit Harbour(std::filesystem::path saveDir, int docks = 3, int kinds = 3) : dir(std::move(saveDir)) {
        // A singleton only joins the reset list on its first Instance(); one destroyed with an
        // earlier scene before that would answer null for good.
        engine::Scene::SetCurrent(nullptr);
        (void)Scripts::Screens::Overlay::OverlayScreen::Instance();
        (void)Scripts::Controller::TutorialController::Instance();
        (void)Scripts::Controller::PortController::Instance();
        (void)Scripts::Controller::ShipController::Instance();
        (void)Scripts::Controller::ShipUserController::Instance();
        (void)Scripts::Bonus::MoneyBoost::Instance();
        // Comes after the Instance() calls above, so that those singletons are on the list, and
        // before this harbour creates its own controllers, which must not be reset.
        Scripts::SingletonRegistry::ResetAll();
        engine::AssetRegistry::Install(&assets);
        engine::Scene::SetCurrent(&scene);
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        MakeValues();
        // Ids count from 1 and become part of the asset name, so kind 2 is "Ship_2".
        for (int id = 1; id <= kinds; ++id) MakeKind(id);
        // Teaches the layout builder to make a ShipMap and to look up its money by asset name,
        // here "Credits".
        builder.Register<Scripts::Ship::ShipMap>("ShipMap", [](Scripts::Ship::ShipMap& c, const engine::Fields& f) {
            c.money = &f.Asset<Scripts::Objects::DoubleValue>("money");
        });
        // Must be filled before MakeControllers, since MakeDock hands it to the ship template of
        // each dock.
        shipNode = {{"name", "Ship"}, {"components", {{{"type", "ShipMap"}, {"money", "Credits"}}}}};
        MakeControllers(docks);
        MakeScreens();
        MakeSave();
    }
    // Takes the scene and registry out of global use before the members are destroyed. The error
    // code keeps a failed folder removal from throwing out of the destructor.
    ~Harbour() {
        engine::Scene::SetCurrent(nullptr);
        engine::AssetRegistry::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // A copy would hold pointers into the other harbour's scene and assets.
    Harbour(const Harbour&) = delete;
    Harbour& operator=(const Harbour&) = delete;

    // An owned ship of kind `kind` at `level`, docked at dock `dock` (1-based) or in the inventory (0).
    Scripts::Ship::ShipUser& Own(int kind, int level, int dock) {
        // Fills the new ship through the same Load that takes a map of saved fields, with a fixed
        // buy time.
        Scripts::Ship::ShipUser& ship = *fleet->Create();
        ship.Load({{"ship", kind}, {"level", level}, {"buyTime", 1}});
        // Dock 2 is ports[1]. The number must not exceed the docks the harbour was built with,
        // since the index is not checked. The dock is marked purchased before the ship is placed
        // in it.
        if (dock > 0) {
            ports->ports[static_cast<std::size_t>(dock - 1)]->SetPurchased(true);
            ports->ports[static_cast<std::size_t>(dock - 1)]->SetShip(&ship, 0);
        }
        return ship;
    }
    // Passes frame time to the scene only. Sixty default frames make one second of play, while the
    // wall clock stays where it is.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
    // The counterpart of Frames: the wall clock jumps and no frame runs, so nothing reacts until a
    // test loads, ticks or runs a frame.
    void Away(double seconds) { clock.Advance(seconds); }
    void WriteFile(const std::string& name, const std::string& text) const {
        // MakeSave removes the folder, so it may not exist yet when a test writes its own save. An
        // existing file of the same name is replaced.
        std::filesystem::create_directories(dir);
        std::FILE* f = std::fopen((dir / name).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    [[nodiscard]] std::string ReadFile(const std::string& name) const {
        std::FILE* f = std::fopen((dir / name).c_str(), "r");
        // A file that cannot be opened reads as empty text, the same as an empty file.
        if (!f) return {};
        std::string text;
        // The character stays an int until after the comparison, so a byte of 0xFF is not taken
        // for the end of the file.
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text.push_back(static_cast<char>(c));
        std::fclose(f);
        return text;
    }
    // Files in the save folder named like a kept-aside broken save.
    [[nodiscard]] std::vector<std::string> KeptAside() const {
        std::vector<std::string> names;
        // The folder must exist, or the iterator throws. The order of the names is unspecified.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }
    [[nodiscard]] LargeNumber RevenueOf(const Scripts::Ship::ShipUser& ship) const { return ship.RevenuePerSecond(); }

    // The order of these members matters, as they are destroyed in reverse: the builder goes
    // before the scene it refers to, the scene before the assets its components point at, and the
    // clock after its installation has ended.
    engine::ManualWallClock clock{kStart};
    engine::ScopedWallClock useClock{clock};
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    nlohmann::json shipNode;
    std::filesystem::path dir;
    // Shared with the save controller, so tests can look at exactly what it wrote.
    std::shared_ptr<engine::SaveStore> store;

    // None of the pointers below owns anything: the values belong to the registry and the
    // components to the scene. The Make functions set them, and they hold for the harbour's life.
    Scripts::Objects::DoubleValue* credits = nullptr;
    Scripts::Objects::DoubleValue* creditsIdle = nullptr;
    Scripts::Objects::DoubleValue* creditsIdleDouble = nullptr;
    Scripts::Objects::DoubleValue* munition = nullptr;
    Scripts::Controller::ShipController* shipController = nullptr;
    Scripts::Controller::ShipUserController* fleet = nullptr;
    Scripts::Controller::PortController* ports = nullptr;
    Scripts::Controller::TutorialController* tutorial = nullptr;
    Scripts::Controller::WelcomeBackController* welcomeBack = nullptr;
    Scripts::Controller::MunitionController* munitionController = nullptr;
    Scripts::Bonus::MoneyBoost* moneyBoost = nullptr;
    Scripts::Controller::SaveController* save = nullptr;
    Scripts::Screens::Overlay::WelcomeBack* screen = nullptr;
    Scripts::Screens::Overlay::SaveProblem* problem = nullptr;
    engine::Text* screenText = nullptr;
    engine::Text* problemText = nullptr;

private:
    void MakeValues() {
        credits = &assets.Add<Scripts::Objects::DoubleValue>("Credits");
        creditsIdle = &assets.Add<Scripts::Objects::DoubleValue>("CreditsIdle");
        creditsIdleDouble = &assets.Add<Scripts::Objects::DoubleValue>("CreditsIdleDouble");
        munition = &assets.Add<Scripts::Objects::DoubleValue>("Munition");
        // Only credits and munition get a starting amount; the two idle values keep their default.
        credits->initial = LargeNumber(50.0);
        munition->initial = LargeNumber(10.0);
    }
    void MakeKind(int id) {
        auto& kind = assets.Add<Scripts::Data::Ship>("Ship_" + std::to_string(id));
        kind.shipName = "Ship " + std::to_string(id);
        // Grows with the id, so kinds earn differently: kind 2 carries 20.
        kind.capacity = LargeNumber(10.0 * id);
        kind.speedInSeconds = 300;  // a round trip far longer than any video of the tests
        kind.upgradePrice = LargeNumber(10.0);
        kind.maxLevel = 200;
        kind.price = 5;
    }
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
    void MakeControllers(int docks) {
        shipController = &Object("ShipController").AddComponent<Scripts::Controller::ShipController>();
        fleet = &Object("ShipUserController").AddComponent<Scripts::Controller::ShipUserController>();
        tutorial = &Object("TutorialController").AddComponent<Scripts::Controller::TutorialController>();
        auto& map = Object("Map");
        for (int id = 1; id <= docks; ++id) ports_.push_back(MakeDock(id, map));
        ports = &Object("PortController").AddComponent<Scripts::Controller::PortController>();
        // The docks were added in id order, so dock n sits at index n - 1, which Own relies on.
        ports->ports = ports_;
        welcomeBack = &Object("WelcomeBackController").AddComponent<Scripts::Controller::WelcomeBackController>();
        welcomeBack->credits = credits;
        welcomeBack->creditsIdle = creditsIdle;
        welcomeBack->shipUserController = fleet;
        moneyBoost = &Object("MoneyBoost").AddComponent<Scripts::Bonus::MoneyBoost>();
        welcomeBack->moneyBoost = moneyBoost;
        // Staged, so that the munition is set before the controller enters the scene.
        auto staged = scene.Stage("MunitionController");
        munitionController = &staged->AddComponent<Scripts::Controller::MunitionController>();
        munitionController->munition = munition;
        scene.Commit(std::move(staged));
    }
    Scripts::Port::PortMap* MakeDock(int id, engine::GameObject& map) {
        auto staged = scene.Stage("Port_" + std::to_string(id));
        auto& dock = staged->AddComponent<Scripts::Port::PortMap>();
        auto point = scene.Stage("ShipPoint");
        // Adopting moves the point under the dock and gives back its lasting address.
        dock.shipPoint = &engine::Scene::AdoptStaged(*staged, std::move(point));
        dock.credits = credits;
        dock.shipMapTemplate.emplace(builder, shipNode, "Ship");
        scene.Commit(std::move(staged), &map);
        // The dock stays at the same address after Commit has taken over the staged object, so the
        // pointer may be kept.
        return &dock;
    }
    void MakeScreens() {
        auto& overlays = Object("Overlays").AddComponent<Scripts::Screens::Overlay::OverlayScreen>();
        auto staged = scene.Stage("WelcomeBack");
        auto& s = staged->AddComponent<Scripts::Screens::Overlay::WelcomeBack>();
        auto panel = scene.Stage("Panel");
        auto text = scene.Stage("TxtCredits");
        screenText = &text->AddComponent<engine::Text>();
        screenText->text = "Your fleet earned {0} while you were away";
        s.txtCredits = &text->AddComponent<Scripts::Ui::OriginalText>();
        for (const char* name : {"BtnVideo", "BtnClose"}) {
            // The fourth letter picks the field: "BtnVideo" has a V there and becomes adButton,
            // "BtnClose" has a C and becomes btnClose.
            auto button = scene.Stage(name);
            (name[3] == 'V' ? s.adButton : s.btnClose) = &button->AddComponent<engine::Button>();
            engine::Scene::AdoptStaged(*panel, std::move(button));
        }
        engine::Scene::AdoptStaged(*panel, std::move(text));
        s.rectTransform = &engine::Scene::AdoptStaged(*staged, std::move(panel));
        s.credits = credits;
        s.creditsIdle = creditsIdle;
        s.creditsIdleDouble = creditsIdleDouble;
        // Hidden before it enters the scene, so a test that finds it active knows it was opened.
        staged->SetActive(false);
        screen = &s;
        scene.Commit(std::move(staged));
        // Makes the screen reachable through the overlay's welcomeBack entry. The problem screen
        // is not added here; MakeSave gives it to the save controller directly.
        overlays.Add(&Scripts::Screens::Overlay::OverlayScreen::welcomeBack, screen);
        MakeProblemScreen();
    }
    void MakeProblemScreen() {
        auto staged = scene.Stage("SaveProblem");
        problem = &staged->AddComponent<Scripts::Screens::Overlay::SaveProblem>();
        problemText = &staged->AddComponent<engine::Text>();
        problem->txtMessage = problemText;
        staged->SetActive(false);
        scene.Commit(std::move(staged));
    }
    void MakeSave() {
        // Clears what an earlier run may have left, so the store starts without a save.
        std::filesystem::remove_all(dir);
        store = std::make_shared<engine::SaveStore>(dir);
        // The game controller and the buildings are not linked here; a fixture that needs them
        // adds them before its first frame.
        save = &Object("SaveController").AddComponent<Scripts::Controller::SaveController>();
        save->UseStore(store);
        save->portController = ports;
        save->shipUserController = fleet;
        save->shipController = shipController;
        save->welcomeBackController = welcomeBack;
        save->munitionController = munitionController;
        save->moneyBoost = moneyBoost;
        // The amounts the save controller handles; a further value must be listed here to take
        // part in a save.
        save->values = {credits, creditsIdle, creditsIdleDouble, munition};
        save->saveProblem = problem;
    }
    std::vector<Scripts::Port::PortMap*> ports_;
};

}  // namespace brontavo::test
