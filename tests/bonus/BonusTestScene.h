#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/ResetSingletons.h"
#include "bonus/MoneyBoost.h"
#include "core/DoubleValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "scene/Components.h"
#include "scene/Wiring.h"

namespace bonus_test {

// A scene with the bonus components, the munition value and the events they use, built from
// layout text as the game builds it. The wall clock stands still until told.
class BonusTestScene : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000.0;

    void SetUp() override {
        testing_support::ResetSingletons<Scripts::Bonus::MoneyBoost>();
        engine::Scene::SetCurrent(&scene);
        engine::AssetRegistry::Install(&assets);
        engine::Log::SetEcho(false);
        // The game's own events, so every row of the wiring table finds its event.
        std::ifstream events(std::string(BRONTAVO_ASSET_DIR) + "/Events.json");
        for (const auto& name : nlohmann::json::parse(events)) assets.Add<Scripts::Objects::GameEvent>(name.get<std::string>());
        assets.Add<Scripts::Objects::GameEvent>("MunitionUpdate");
        munition = &assets.Add<Scripts::Objects::DoubleValue>("Munition");
        munition->updateEvent = Event("MunitionUpdate");
        scene::RegisterAllComponents(builder);
        Count("boostChanged", boostChanges);
    }
    void TearDown() override {
        engine::AssetRegistry::Install(nullptr);
        engine::Scene::SetCurrent(nullptr);
    }

    Scripts::Objects::GameEvent* Event(const std::string& name) {
        return assets.Find<Scripts::Objects::GameEvent>(name);
    }
    // Builds a layout node with the scene's event wiring applied, and lets it run one frame.
    engine::GameObject& Build(const std::string& layout) {
        builder.OnStaged([this](engine::GameObject& root) { scene::ApplyWiring(root, assets); });
        engine::GameObject& root = builder.Build(nlohmann::json::parse(layout), scene.root(), "test layout");
        scene.Frame(0.016f);
        return root;
    }
    void Count(const std::string& event, int& counter) {
        auto& listener = scene.CreateObject("Count " + event).AddComponent<Scripts::GameEventListener>();
        listener.SetEvent(Event(event));
        listener.AddResponse([&counter] { ++counter; });
    }
    [[nodiscard]] std::int64_t Now() const { return static_cast<std::int64_t>(clock.NowSeconds()); }
    void Tick() { Event("gameTick")->Rais(); }

    engine::ManualWallClock clock{kStart};
    engine::ScopedWallClock useClock{clock};
    engine::AssetRegistry assets;
    engine::Scene scene;
    engine::LayoutBuilder builder{scene};
    Scripts::Objects::DoubleValue* munition = nullptr;
    int boostChanges = 0;
};

}  // namespace bonus_test
