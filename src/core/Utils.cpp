#include "core/Utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/WallClock.h"

namespace Scripts {

namespace {

bool IsCharacter(std::int64_t c) {
    return c >= 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Unit letters past "z" run on into the next character codes, written as UTF-8; callers check
// IsCharacter first.
char* WriteCodePoint(std::int64_t c, char* out) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
        *out++ = static_cast<char>(0xC0 | (u >> 6));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (u >> 12));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (u >> 18));
        *out++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// std::floor for the non-negative values the thousands form produces, without the library call.
double Floor(double x) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(x >= 0 && x < kTwo52)) return std::floor(x);
    const double nearest = (x + kTwo52) - kTwo52;
    return nearest > x ? nearest - 1 : nearest;
}

}  // namespace

char* Utils::WriteHundredths(double hundredths, char* out) {
    // A whole number of hundredths shows exactly as the "0.##" pattern would show hundredths / 100.
    if (!(hundredths < 1e15)) {
        return out + LargeNumber::WriteDecimals(hundredths / 100, 2, false, kDecimalSeparator, out);
    }
    const auto h = static_cast<std::uint64_t>(hundredths);
    out = std::to_chars(out, out + 24, h / 100).ptr;
    const auto cents = static_cast<unsigned>(h % 100);
    if (cents != 0) {
        *out++ = kDecimalSeparator;
        *out++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) *out++ = static_cast<char>('0' + cents % 10);
    }
    return out;
}

const std::map<std::int32_t, std::string>& Utils::units() {
    static const std::map<std::int32_t, std::string> table{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    return table;
}

char* Utils::WriteUnit(std::int64_t n, char* out) {
    if (n >= 0 && n < 5) {
        static const std::array<const std::string*, 5> kShort = [] {
            std::array<const std::string*, 5> a{};
            for (std::int32_t k = 0; k < 5; ++k) a[static_cast<std::size_t>(k)] = &units().at(k);
            return a;
        }();
        const std::string& unit = *kShort[static_cast<std::size_t>(n)];
        std::memcpy(out, unit.data(), unit.size());
        return out + unit.size();
    }
    out = WriteCodePoint(charA + (n - 5) / 26, out);
    return WriteCodePoint(charA + (n - 5) % 26, out);
}

std::string Utils::FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (value < 1) return "0";
    if (std::isinf(value)) return "Infinity";
    // trunc(ln v / ln 1000). Away from the powers of ten (which the thousands are) no rounding of
    // the logarithms can move it across an integer, and the decade tells it without them.
    static const double kLn1000 = std::log(1000.0);
    std::int32_t decade = 0;
    const auto n = LargeNumber::ClearDecade(value, decade)
                       ? decade / 3
                       : static_cast<std::int32_t>(std::log(value) / kLn1000);
    // 1000^n as the double nearest the exact power: the library's pow can be an ulp off, and the
    // truncation below would show that as 12.49 instead of 12.5.
    const double hundredths = Floor(value / LargeNumber::PowerOfTen(3 * std::int64_t{n}) * 100);
    char buf[LargeNumber::kTextCapacity + 16];
    char* p = WriteHundredths(hundredths, buf);
    p = WriteUnit(n, p);
    return std::string(buf, p);
}

std::string Utils::FormatNumber(const LargeNumber& value) {
    // The thousands step goes through a float, as the unit always has; exact below 5e7.
    const float quotient = std::max(0.0f, static_cast<float>(value.exponent / 3));
    const std::int64_t k = quotient >= 2147483648.0f ? std::int64_t{std::numeric_limits<std::int32_t>::max()}
                                                     : static_cast<std::int32_t>(quotient);
    char buf[LargeNumber::kTextCapacity + 16];
    if (value.exponent < 0) {
        return std::string(buf,
                           LargeNumber::WriteDecimals(value.ToDouble(), 2, false, kDecimalSeparator, buf));
    }
    // Past the last character the letters cannot go on: such an amount shows in its "E" form.
    if (k >= 5 && !IsCharacter(charA + (k - 5) / 26)) return value.ToString();
    static constexpr double kScale[3] = {1.0, 10.0, 100.0};
    const double shown = value.mantissa * kScale[value.exponent % 3];
    char* p = buf + LargeNumber::WriteDecimals(shown, 2, false, kDecimalSeparator, buf);
    p = WriteUnit(k, p);
    return std::string(buf, p);
}

std::int64_t Utils::timestamp() {
    const double now = std::trunc(engine::WallClock::Current().NowSeconds());
    // Out of the 64-bit range only with a broken clock; the cast must still be defined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(now)) return 0;
    if (now >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (now < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(now);
}

std::string Utils::formatDuration(std::int32_t remaining) {
    const std::int32_t h = remaining / 3600;
    const std::int32_t m = remaining % 3600 / 60;
    const std::int32_t s = remaining % 60;
    // "8816h 39m" reads as nothing to a player: from a day up the count is in days and hours.
    if (h >= 24) return std::to_string(h / 24) + "d " + std::to_string(h % 24) + "h";
    if (h > 0) return std::to_string(h) + "h " + std::to_string(m) + "m";
    if (m > 0) return std::to_string(m) + "m " + std::to_string(s) + "s";
    return std::to_string(s) + "s";
}

}  // namespace Scripts
