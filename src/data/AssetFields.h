#pragma once
#include <string>

#include "core/LargeNumber.h"

namespace engine {
class AssetReader;
}

namespace Scripts::Data {

// Field readers the authored data shares; each failure names the file and the field.
[[noreturn]] void FailField(const engine::AssetReader& f, const std::string& field, const std::string& problem);
// An amount: a number, or its save text ("1.5E+3").
[[nodiscard]] LargeNumber AmountField(const engine::AssetReader& f, const std::string& field);

}  // namespace Scripts::Data
