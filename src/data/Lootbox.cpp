/*
 * Takes the lootbox's number from its asset name and turns a chest size into its display text.
 */
#include "data/Lootbox.h"

#include "data/AssetId.h"

namespace Scripts::Data {

std::int32_t Lootbox::Id() const { return IdFromName(name(), "lootbox"); }

std::string Lootbox::Description(Size size) {
    switch (size) {
        case Size::Small: return "Small Chest";
        case Size::Medium: return "Medium Chest";
        case Size::Large: return "Large Chest";
    }
    return "";
}

}  // namespace Scripts::Data
