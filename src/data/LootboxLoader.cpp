/*
 * Turns each file of the Lootboxes folder into a registered Lootbox. LoadAll checks the name and
 * number and adds the empty box, then ReadLootbox fills in its size and its rewards in file order.
 * Each reward points at a ship kind looked up by name, so a kind not yet registered stops the
 * load.
 */
#include "data/LootboxLoader.h"

#include <string>
#include <vector>

#include "data/AssetId.h"
#include "data/AssetLinks.h"
#include "data/Lootbox.h"
#include "data/Ship.h"
#include "engine/AssetReader.h"
#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace Scripts::Data {
namespace {

// An unknown or differently cased word fails instead of falling back to Small.
Lootbox::Size SizeField(const engine::AssetReader& f) {
    const std::string text = f.String("size");
    if (text == "Small") return Lootbox::Size::Small;
    if (text == "Medium") return Lootbox::Size::Medium;
    if (text == "Large") return Lootbox::Size::Large;
    f.Fail("size", "expected \"Small\", \"Medium\" or \"Large\", found \"" + text + "\"");
}

LootboxReward ReadReward(const engine::AssetRegistry& registry, const engine::AssetReader& f) {
    LootboxReward reward;
    reward.ship = &Linked<Ship>(registry, f, "ship", "ship kind");
    reward.count = f.Int("count");
    // Zero and negative counts are refused, so a reward cannot take cards away.
    if (reward.count < 1) f.Fail("count", "must be at least 1");
    return reward;
}

void ReadLootbox(const engine::AssetRegistry& registry, Lootbox& box, const engine::AssetReader& f) {
    box.size = SizeField(f);
    for (const engine::AssetReader& entry : f.Items("rewards")) box.rewards.push_back(ReadReward(registry, entry));
    // The opening screen starts with the first reward, so an empty box cannot be opened.
    if (box.rewards.empty()) f.Fail("rewards", "a lootbox needs at least one reward");
}

}  // namespace

void LootboxLoader::LoadAll(engine::AssetRegistry& registry, const std::filesystem::path& assetDir) {
    for (const auto& file : engine::Resources(assetDir).LoadAll("Lootboxes")) {
        // Must precede Add, or the box would collide with itself.
        CheckIdentity<Lootbox>(registry, file, "lootbox");
        ReadLootbox(registry, registry.Add<Lootbox>(file.name), engine::AssetReader(file));
    }
}

}  // namespace Scripts::Data
