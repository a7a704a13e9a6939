/*
 * Cuts the number out of an asset name and accepts it only if the whole piece is one that fits 32
 * bits.
 */
#include "data/AssetId.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Scripts::Data {

std::int32_t IdFromName(std::string_view name, std::string_view kind) {
    const std::string who = std::string(kind) + " asset '" + std::string(name) + "'";
    const auto first = name.find('_');
    if (first == std::string_view::npos) throw std::invalid_argument(who + ": name has no '_'");
    const auto end = name.find('_', first + 1);
    // In "Fight_4_boss" first is 5 and end is 7, so the piece has length 1: "4".
    const std::string_view piece = name.substr(first + 1, end == std::string_view::npos ? end : end - first - 1);
    std::int32_t id = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character it cannot use, so the ptr test is what refuses
    // "12a".
    if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size())
        throw std::invalid_argument(who + ": '" + std::string(piece) + "' is not a number");
    return id;
}

}  // namespace Scripts::Data
