/*
 * Reads an amount from an asset field given as a number or as text, and words every failure as
 * file, field and problem.
 */
#include "data/AssetFields.h"

#include <stdexcept>

#include "engine/AssetReader.h"

namespace Scripts::Data {

void FailField(const engine::AssetReader& f, const std::string& field, const std::string& problem) {
    throw engine::AssetError(f.File() + ": field '" + field + "': " + problem);
}

LargeNumber AmountField(const engine::AssetReader& f, const std::string& field) {
    // Has comes first, so at() is reached only for a field that exists.
    if (f.Has(field) && f.Data().at(field).is_number()) return LargeNumber(f.Double(field));
    const std::string text = f.String(field);
    try {
        return LargeNumber::Parse(text);
    } catch (const std::exception& e) {
        FailField(f, field, e.what());
    }
}

}  // namespace Scripts::Data
