#pragma once
#include <filesystem>

namespace engine {
class AssetRegistry;
}

namespace Scripts::Data {

// Reads every ship kind of assets/Ships into the registry, named by file stem ("Ship_3").
// A malformed file stops the load with an engine::AssetError naming the file and the field.
class ShipLoader {
public:
    static void LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir);
};

}  // namespace Scripts::Data
