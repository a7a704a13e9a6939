#pragma once
#include <filesystem>

namespace engine {
class AssetRegistry;
}

namespace Scripts::Data {

// Reads every lootbox of assets/Lootboxes into the registry, named by file stem ("Lootbox_3").
// Rewards name ship kinds, so the ships load first. A malformed file stops the load with an
// engine::AssetError naming the file and the field.
class LootboxLoader {
public:
    static void LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir);
};

}  // namespace Scripts::Data
