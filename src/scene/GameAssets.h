#pragma once
#include <filesystem>

#include "engine/AssetRegistry.h"

namespace scene {

// Loads the authored assets every layout refers to: the named events (assets/Events.json),
// the values with their initial amounts (assets/Values/*.json), the ship kinds (assets/Ships), the
// lootboxes (assets/Lootboxes), the fights with their manager (assets/Fights) and the map
// buildings (assets/Buildings).
// A malformed file stops start-up with a message naming the file and the field.
void LoadGameAssets(engine::AssetRegistry& registry, const std::filesystem::path& assetDir);

}  // namespace scene
