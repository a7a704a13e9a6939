/*
 * Derives the fight's number from its asset name at every call.
 */
#include "data/Fight.h"

#include "data/AssetId.h"

namespace Scripts::Data {

std::int32_t Fight::Id() const { return IdFromName(name(), "fight"); }

}  // namespace Scripts::Data
