#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Strict readers for numbers typed by people (command line, scripts): the whole text must be
// the number, in plain decimal, inside the range; "inf", "nan", hex, spaces, a leading "+" and
// values past the range read as nothing, so no caller ever narrows an out-of-range value.
std::optional<double> ReadDecimal(std::string_view text, double min, double max);
std::optional<std::uint64_t> ReadWhole(std::string_view text, std::uint64_t max);

}  // namespace platform
