#pragma once
#include <filesystem>

namespace engine {
class AssetRegistry;
}

namespace Scripts::Data {

// Reads every fight of assets/Fights into the registry, named by file stem ("Fight_12"), and
// makes the one FightManager ("FightManager") over them. Fights name ship kinds and lootboxes, so
// both load first. A malformed fight, or a ship kind whose fightUnlock names no fight, stops the
// load with an engine::AssetError naming the file and the field.
class FightLoader {
public:
    static constexpr const char* kManagerName = "FightManager";
    static constexpr const char* kUpdateEventName = "fightUpdate";

    static void LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir);
};

}  // namespace Scripts::Data
