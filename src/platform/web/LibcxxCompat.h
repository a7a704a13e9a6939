#pragma once
// The web build's standard library (libc++ 13, emscripten's) lacks a few pieces GCC's has:
// std::bit_cast and the floating-point std::to_chars / std::from_chars. The build includes this
// header before every source, so the game's code stays the same on both. from_chars reads with
// fast_float (the algorithm libstdc++ uses too, so a text gives the same double); to_chars with
// a precision writes through the C library's printf, exact for every precision.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fast_float/fast_float.h>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
[[nodiscard]] constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    return __builtin_bit_cast(To, from);
}
#endif

namespace brontavo_compat {

constexpr fast_float::chars_format FastFormat(chars_format format) {
    fast_float::chars_format out{};
    if ((static_cast<int>(format) & static_cast<int>(chars_format::scientific)) != 0)
        out = static_cast<fast_float::chars_format>(out | fast_float::chars_format::scientific);
    if ((static_cast<int>(format) & static_cast<int>(chars_format::fixed)) != 0)
        out = static_cast<fast_float::chars_format>(out | fast_float::chars_format::fixed);
    return out;
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value, chars_format format) {
    const auto r = fast_float::from_chars(first, last, value, FastFormat(format));
    return {r.ptr, r.ec};
}

inline to_chars_result ToChars(char* first, char* last, double value, chars_format format, int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
    const auto room = static_cast<std::size_t>(last - first);
    const int needed = std::snprintf(nullptr, 0, pattern, precision, value);
    if (needed < 0 || static_cast<std::size_t>(needed) > room) return {last, errc::value_too_large};
    // snprintf writes a closing zero past the text: write to a copy when the room is exact.
    if (static_cast<std::size_t>(needed) == room) {
        char buffer[2048];
        if (static_cast<std::size_t>(needed) >= sizeof buffer) return {last, errc::value_too_large};
        std::snprintf(buffer, sizeof buffer, pattern, precision, value);
        std::memcpy(first, buffer, room);
    } else {
        std::snprintf(first, room, pattern, precision, value);
    }
    return {first + needed, errc{}};
}

// The shortest text that reads back as the same double, fixed or scientific, whichever is
// shorter (fixed on a tie), as the standard's plain to_chars writes it: the fewest digits whose
// correctly rounded form reads back exactly.
inline to_chars_result ToCharsShortest(char* first, char* last, double value) {
    char scientific[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    // The exponent, to place the decimal point for the fixed form.
    const char* e = std::strchr(scientific, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0, value);
    // The standard writes the exponent with at least two digits, as printf does, with no zeros
    // past those ("1e+10", "1.5e-07").
    const char* text = std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc{}};
}

}  // namespace brontavo_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
    return brontavo_compat::ToCharsShortest(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return brontavo_compat::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return brontavo_compat::FromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return brontavo_compat::ToChars(first, last, value, format, precision);
}

}  // namespace std
