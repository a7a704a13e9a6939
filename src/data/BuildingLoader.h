#pragma once
#include <filesystem>

namespace engine {
class AssetRegistry;
}

namespace Scripts::Data {

// Reads every building of assets/Buildings into the registry, named by file stem
// ("Building_Dock"; the save file keys its state by that name). A malformed file stops the load
// with an engine::AssetError naming the file and the field.
class BuildingLoader {
public:
    static void LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir);
};

}  // namespace Scripts::Data
