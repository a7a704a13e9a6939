#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Scripts::TextFormat {

// One value for a placeholder.
using Arg = std::variant<std::string, std::int64_t, double>;

// Fills an authored pattern: "{0}" (the value as it is), "{0:n0}" (thousands separators, no
// decimals; "n2" keeps two) and "{0:0.00}" (fixed decimals). "{{" and "}}" are literal braces.
// A placeholder whose index or format is unknown stays in the text as authored, so a slip in a
// pattern shows on screen instead of vanishing.
[[nodiscard]] std::string FillArgs(std::string_view pattern, const std::vector<Arg>& args);

// Whole numbers with "," between groups of three, halves rounded away from zero: 1234567.5 ->
// "1,234,568".
[[nodiscard]] std::string GroupThousands(double value, int decimals = 0);

namespace detail {
template <class T>
Arg ToArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        return std::string(value);
    }
}
}  // namespace detail

template <class... Args>
[[nodiscard]] std::string Fill(std::string_view pattern, const Args&... args) {
    return FillArgs(pattern, std::vector<Arg>{detail::ToArg(args)...});
}

}  // namespace Scripts::TextFormat
