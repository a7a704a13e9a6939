/*
 * Turns patterns and numbers into display text. FillArgs scans the pattern and hands each brace
 * body to Placeholder, which picks the argument and lets Formatted choose plain, grouped or fixed
 * output. An empty optional travels back up the same path and makes FillArgs copy the placeholder
 * unchanged. Fixed does the rounding, and Grouped then only inserts commas into the finished text.
 */
#include "core/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Scripts::TextFormat {
namespace {

// Above this a double holds no fraction worth rounding, and scaling it could lose digits.
constexpr double kExactLimit = 9.0e15;

// NaN is tested first: it compares false with 0 and would come out as "Infinity".
std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// "-1234.50" for (-1234.5, 2): halves away from zero, as the player expects of money.
std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    const double scaled = v * std::pow(10.0, decimals);
    if (std::fabs(scaled) >= kExactLimit) {
        // The largest double has 309 digits before the point, hence the big buffer.
        std::array<char, 400> buf{};
        std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
        return buf.data();
    }
    const double whole = std::round(scaled);
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%.0f", std::fabs(whole));
    std::string digits = buf.data();
    // Pads so that a digit stands before the point: 0.05 with 2 decimals scales to "5", becomes
    // "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    // The sign comes from the rounded value, so -0.001 with 2 decimals gives "0.00", not "-0.00".
    return whole < 0 ? "-" + digits : digits;
}

std::string Grouped(std::string fixed) {
    const std::size_t start = fixed.front() == '-' ? 1 : 0;
    const std::size_t dot = fixed.find('.');
    std::size_t end = dot == std::string::npos ? fixed.size() : dot;
    // Works from the right, so an insertion never shifts the places still to come: "-1234567.50"
    // becomes "-1234,567.50", then "-1,234,567.50". Starting after the minus sign prevents
    // "-,123".
    while (end > start + 3) {
        end -= 3;
        fixed.insert(end, ",");
    }
    return fixed;
}

// The argument must not hold a string, or std::get throws; Formatted handles strings before
// calling this.
double AsDouble(const Arg& arg) {
    if (const auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<double>(*i);
    return std::get<double>(arg);
}

std::string Plain(const Arg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
    const double d = std::get<double>(arg);
    if (!std::isfinite(d)) return NonFinite(d);
    std::array<char, 64> buf{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 stays "0.1".
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), d);
    return std::string(buf.data(), result.ptr);
}

std::optional<int> Digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number from 0 to 15. The limit covers decimals and placeholder
    // indexes alike, so "{16}" stays as authored however many arguments there are.
    if (ec != std::errc() || ptr != text.data() + text.size() || n < 0 || n > 15) return std::nullopt;
    return n;
}

// "0.00" -> 2, "0" -> 0; anything else is not a fixed-decimals format.
std::optional<int> FixedDecimals(std::string_view format) {
    const std::size_t dot = format.find('.');
    const std::string_view whole = format.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : format.substr(dot + 1);
    if (whole != "0" || (dot != std::string_view::npos && fraction.empty())) return std::nullopt;
    for (char c : fraction)
        if (c != '0') return std::nullopt;
    return static_cast<int>(fraction.size());
}

std::optional<std::string> Formatted(const Arg& arg, std::string_view format) {
    // A string argument ignores its format, even an unknown one.
    if (format.empty() || std::holds_alternative<std::string>(arg)) return Plain(arg);
    if (format[0] == 'n' || format[0] == 'N') {
        // A bare "n" means two decimals.
        const auto decimals = format.size() == 1 ? std::optional<int>(2) : Digits(format.substr(1));
        if (decimals) return GroupThousands(AsDouble(arg), *decimals);
        return std::nullopt;
    }
    if (const auto decimals = FixedDecimals(format)) return Fixed(AsDouble(arg), *decimals);
    return std::nullopt;
}

// The text for one placeholder body ("0" or "0:n0"), or nullopt to keep it as authored.
std::optional<std::string> Placeholder(std::string_view body, const std::vector<Arg>& args) {
    const std::size_t colon = body.find(':');
    const auto index = Digits(body.substr(0, colon));
    if (!index || static_cast<std::size_t>(*index) >= args.size()) return std::nullopt;
    const std::string_view format =
        colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
    return Formatted(args[static_cast<std::size_t>(*index)], format);
}

}  // namespace

std::string GroupThousands(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Grouped(Fixed(value, decimals));
}

std::string FillArgs(std::string_view pattern, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        // A lone "}" or a "{" that is never closed is copied as ordinary text.
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const auto filled = Placeholder(pattern.substr(i + 1, close - i - 1), args);
        out += filled ? *filled : std::string(pattern.substr(i, close - i + 1));
        // The loop's own increment then steps past the closing brace. Inserted text is not scanned
        // again, so braces inside an argument stay literal.
        i = close;
    }
    return out;
}

}  // namespace Scripts::TextFormat
