/*
 * Builds a playable scene for the fight tests from the authored assets and layouts, then lets a
 * test press buttons, step frames and read labels by object path. SetUp fills the pointers that
 * the helpers and tests rely on, so it has to run first. At turns a path into an object, Get turns
 * that into a component, and the label, button and tap helpers build on those two. Own and
 * MakeFight add ships and fights to the authored data, and the tests call them before opening the
 * screen that shows them.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/ResetSingletons.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "data/Fight.h"
#include "data/FightManager.h"
#include "data/Ship.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/Utils.h"
#include "fight/FightMap.h"
#include "fleet/ShipController.h"
#include "fleet/ShipUser.h"
#include "fleet/ShipUserController.h"
#include "scene/Components.h"
#include "scene/GameAssets.h"
#include "scene/Wiring.h"
#include "screens/FightDone.h"
#include "screens/FightPreview.h"
#include "screens/FightStart.h"
#include "screens/OverlayScreen.h"
#include "services/TutorialController.h"

namespace fight_screens_test {

using Scripts::Controller::ShipController;
using Scripts::Controller::ShipUserController;
using Scripts::Controller::TutorialController;
using Scripts::Screens::Overlay::FightDone;
using Scripts::Screens::Overlay::FightPreview;
using Scripts::Screens::Overlay::FightStart;
using Scripts::Screens::Overlay::OverlayScreen;

// The campaign map and the three fight screens as authored, over the authored ships and fights,
// wired as the game wires them; a fleet made to measure; frames stepped by hand.
class FightScreenScene : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the builder, which refers to the scene, goes first,
    // then the scene, and the registry last, so scene objects may point at assets until they are
    // gone.
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    // Borrowed pointers, null until SetUp: the manager and munition live in the registry, the
    // others are components in the scene.
    Scripts::Data::FightManager* manager = nullptr;
    Scripts::Objects::DoubleValue* munition = nullptr;
    TutorialController* tutorial = nullptr;
    OverlayScreen* overlays = nullptr;
    Scripts::Fight::FightMap* map = nullptr;

    void SetUp() override {
        // Singletons outlive a single test, so the previous ones are cleared before new
        // controllers are added below.
        testing_support::ResetSingletons<ShipController, ShipUserController, TutorialController, OverlayScreen>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        const std::filesystem::path dir = BRONTAVO_ASSET_DIR;
        scene::LoadGameAssets(assets, dir);
        manager = assets.Find<Scripts::Data::FightManager>("FightManager");
        munition = assets.Find<Scripts::Objects::DoubleValue>("Munition");
        // Ten pays for five starts at two each; a test that starts one fight expects 8 afterwards.
        munition->Load(LargeNumber(10));
        auto& controllers = scene.CreateObject("Controllers");
        scene.CreateObject("ShipController", &controllers).AddComponent<ShipController>();
        scene.CreateObject("ShipUserController", &controllers).AddComponent<ShipUserController>();
        tutorial = &scene.CreateObject("TutorialController", &controllers).AddComponent<TutorialController>();
        tutorial->tutorialIncrease = assets.Find<Scripts::Objects::GameEvent>("tutorialIncrease");
        // The tutorial counts as done unless a test sets an earlier step, which keeps its arrows
        // out of the other tests.
        tutorial->currentStep = TutorialController::STEP_LAST;
        overlays = &scene.CreateObject("Overlays").AddComponent<OverlayScreen>();
        scene::RegisterAllComponents(builder);
        // Has to be set before LoadFiles, or the trees staged there would miss their wiring.
        builder.OnStaged([this](engine::GameObject& tree) { scene::ApplyWiring(tree, assets); });
        builder.LoadFiles({dir / "layouts" / "FightMap.json", dir / "layouts" / "FightScreens.json",
                           dir / "layouts" / "ButtonHint.json"});
        // These screens come from the layouts, so they can be looked up only after LoadFiles.
        overlays->fightStart = &Get<FightStart>("FightStart");
        overlays->fightPreview = &Get<FightPreview>("FightPreview");
        overlays->fightDone = &Get<FightDone>("FightDone");
        map = &Get<Scripts::Fight::FightMap>("FightMap");
    }

    // Runs before the members are destroyed, so the registry is already uninstalled when the scene
    // goes.
    void TearDown() override { engine::AssetRegistry::Install(nullptr); }

    engine::GameObject& At(const std::string& path) {
        engine::GameObject* o = scene.Find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // Throws for a missing object, through At, as well as for a missing component, so callers need
    // no null check.
    template <class T>
    T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    // A missing object counts as not visible, as does one under an inactive parent; use At where
    // the object must exist.
    bool Visible(const std::string& path) {
        engine::GameObject* o = scene.Find(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) { return Get<engine::Text>(path).text; }
    bool Interactable(const std::string& path) { return Get<engine::Button>(path).interactable(); }
    // A failed ASSERT leaves only this function: the test is marked as failed but runs on after
    // the call.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Visible(path)) << path;
        auto& button = Get<engine::Button>(path);
        ASSERT_TRUE(button.interactable()) << path;
        button.Click();
    }
    // Sixty frames make one second at normal speed, so Frames(90) plays 1.5 seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
    }

    // An owned ship of kind `id` at `level`, placed in `fightSlot` (0: not placed).
    Scripts::Ship::ShipUser& Own(int id, int level, int fightSlot = 0) {
        // The slot is loaded as given, without the choice a tap on a card makes, so a test can set
        // up line-ups such as two ships in slot 1.
        Scripts::Ship::ShipUser& ship = *ShipUserController::Instance()->Create();
        ship.Load({{"ship", id}, {"level", level}, {"buyTime", 1}, {"fightSlot", fightSlot}});
        return ship;
    }
    // A fight of `n` enemies of kind 1 at `level`, under a fresh number.
    Scripts::Data::Fight& MakeFight(std::size_t n, int level = 1) {
        // Numbers run 900, 901 and so on, and start again in each test because GoogleTest builds a
        // new fixture for each.
        auto& fight = assets.Add<Scripts::Data::Fight>("Fight_" + std::to_string(900 + madeFights_++));
        for (std::size_t k = 0; k < n; ++k) fight.enemies.push_back({ShipController::Instance()->Find(1), level, false});
        // The list is copied, extended and set as a whole, so the authored fights stay and the new
        // one comes last.
        std::vector<Scripts::Data::Fight*> all = manager->all();
        all.push_back(&fight);
        manager->SetFights(all);
        return fight;
    }
    FightStart& Screen() { return *overlays->fightStart; }
    // k is the place in the sorted list, from 1, not a ship's id: Card1 is the ship with the
    // strongest shot.
    static std::string Card(int k) { return "FightStart/Panel/Wrapper/Cards/Card" + std::to_string(k); }
    static std::string Row(const std::string& side, int id) {
        return "FightStart/Panel/Board/Slots/" + side + "Row/Slot" + std::to_string(id);
    }
    static constexpr const char* kStart = "FightStart/Panel/Wrapper/BtnStart";

private:
    int madeFights_ = 0;
};

}  // namespace fight_screens_test
