/*
 * Builds a running game from its asset and layout files and takes it down again. The constructor
 * clears what an earlier launch left, makes its own assets and scene current, and only then loads
 * the layouts, because building them needs the assets, component factories and wiring to be in
 * place.
 */
#include "scene/Game.h"

#include <fstream>

#include "core/Singleton.h"
#include "engine/audio/Audio.h"
#include "persistence/SaveController.h"
#include "scene/Components.h"
#include "scene/GameAssets.h"
#include "scene/Wiring.h"

namespace scene {
namespace {
Game* current = nullptr;

// Returns the file names in the order the index lists them, which is the order they load in. An
// index that cannot be opened, is not valid JSON or is not a list ends the launch with a
// LayoutError.
std::vector<std::string> LayoutOrder(const std::filesystem::path& index) {
    std::ifstream in(index);
    if (!in) throw engine::LayoutError(index.string() + ": cannot open the layout index");
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::LayoutError(index.string() + ": " + e.what());
    }
    if (!list.is_array()) throw engine::LayoutError(index.string() + ": expected a list of layout files");
    std::vector<std::string> files;
    for (const auto& f : list) files.push_back(f.get<std::string>());
    return files;
}
}  // namespace

Game* Game::Current() { return current; }

Game::Game(GameOptions options) : options_(std::move(options)) {
    // A launch starts from nothing: no singleton of an earlier scene may answer.
    Scripts::SingletonRegistry::ResetAll();
    engine::Audio::Current().Reset();
    assets_ = std::make_unique<engine::AssetRegistry>();
    engine::AssetRegistry::Install(assets_.get());
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    current = this;
    LoadGameAssets(*assets_, options_.assetDir);
    builder_ = std::make_unique<engine::LayoutBuilder>(*scene_);
    RegisterAllComponents(*builder_);
    // Registered before any layout loads, so that every staged tree passes through the wiring.
    builder_->OnStaged([this](engine::GameObject& tree) { ApplyWiring(tree, *assets_); });
    Scripts::Controller::SaveController::SetSaveDirectory(options_.saveDir);
    Scripts::Controller::SaveController::SetSaveFault(options_.saveFault);
    auto layouts = options_.assetDir / "layouts";
    std::vector<std::filesystem::path> files;
    for (const auto& file : LayoutOrder(layouts / "index.json")) files.push_back(layouts / file);
    builder_->LoadFiles(files);
    builder_->CheckTemplates();
}

Game::~Game() {
    // The scene goes first: its components still reach assets while they are destroyed.
    scene_.reset();
    builder_.reset();
    // A later Game may have made itself current already, and its pointer must survive this one's
    // end.
    if (current == this) current = nullptr;
    engine::AssetRegistry::Install(nullptr);
}

}  // namespace scene
