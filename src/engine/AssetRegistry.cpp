/*
 * Gives out the current registry: the installed one, or a static fallback while the installed
 * pointer is null.
 */
#include "engine/AssetRegistry.h"

namespace engine {
namespace {
AssetRegistry fallback;
AssetRegistry* installed = nullptr;
}  // namespace

AssetRegistry& AssetRegistry::Current() { return installed ? *installed : fallback; }
void AssetRegistry::Install(AssetRegistry* registry) { installed = registry; }

}  // namespace engine
