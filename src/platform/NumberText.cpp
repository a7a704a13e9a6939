/*
 * Reads a number from a whole text with std::from_chars, which ignores the locale, and returns
 * nothing on a syntax error, leftover characters or a value out of range.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace platform {

std::optional<double> ReadDecimal(std::string_view text, double min, double max) {
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // For "12x" parsing stops at the x, so `end` falls short of the text's end and nothing is
    // returned.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    return value == 0 ? 0.0 : value;  // "-0" is 0
}

std::optional<std::uint64_t> ReadWhole(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || value > max)
        return std::nullopt;
    return value;
}

}  // namespace platform
