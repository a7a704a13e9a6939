#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/AssetRegistry.h"
#include "engine/Layout.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"

namespace scene {

struct GameOptions {
    std::filesystem::path assetDir;
    std::filesystem::path saveDir;
    engine::SaveFault saveFault = engine::SaveFault::None;  // --save-fault: a folder that refuses saves
};

// One run of the game: the authored assets, the scene built from the layouts, the wiring.
// Creating a Game is a launch; destroying it tears the scene down. Only one exists at a time.
class Game {
public:
    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] engine::Scene& scene() { return *scene_; }
    [[nodiscard]] engine::AssetRegistry& assets() { return *assets_; }
    [[nodiscard]] engine::LayoutBuilder& builder() { return *builder_; }
    [[nodiscard]] const GameOptions& options() const { return options_; }

    void Frame(float unscaledDelta) { scene_->Frame(unscaledDelta); }
    // A JSON summary of the game state (values, fleet, docks, tutorial, timers).
    [[nodiscard]] nlohmann::json State() const;

    [[nodiscard]] static Game* Current();

private:
    GameOptions options_;
    std::unique_ptr<engine::AssetRegistry> assets_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::LayoutBuilder> builder_;
};

}  // namespace scene
