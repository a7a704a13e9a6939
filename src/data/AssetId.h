#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/AssetRegistry.h"
#include "engine/Resources.h"

namespace Scripts::Data {

// The number an authored asset carries in its name: the piece after the first "_" ("Fight_12"
// gives 12, "Fight_4_boss" gives 4). The save file stores these numbers, so a name without one is
// an authoring error: throws std::invalid_argument naming the asset ("<kind> asset '<name>': ...").
[[nodiscard]] std::int32_t IdFromName(std::string_view name, std::string_view kind);

// The Id is how the save file and the other assets name a file's asset, so a file whose name
// carries none, or one that another asset of the type carries already, stops the load.
template <class T>
void CheckIdentity(const engine::AssetRegistry& registry, const engine::AssetFile& file, std::string_view kind) {
    std::int32_t id = 0;
    try {
        id = IdFromName(file.name, kind);
    } catch (const std::invalid_argument& e) {
        throw engine::AssetError(file.file.string() + ": " + e.what());
    }
    for (const T* other : registry.All<T>())
        if (other->name() == file.name || other->Id() == id)
            throw engine::AssetError(file.file.string() + ": Id " + std::to_string(id) + " is taken by " +
                                     other->name());
}

}  // namespace Scripts::Data
