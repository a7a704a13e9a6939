#pragma once
#include <string>
#include <string_view>

#include "engine/AssetReader.h"
#include "engine/AssetRegistry.h"

namespace Scripts::Data {

// The asset that a field names, from the registry; an unknown name stops the load naming the
// file and the field.
template <class T>
T& Linked(const engine::AssetRegistry& registry, const engine::AssetReader& f, std::string_view field,
          std::string_view kind) {
    const std::string name = f.String(field);
    if (T* found = registry.Find<T>(name)) return *found;
    f.Fail(field, "no " + std::string(kind) + " named '" + name + "'");
}

}  // namespace Scripts::Data
