/*
 * Works out the results of LargeNumber, a mantissa times a power of ten, a second time for the
 * tests to compare with. Arithmetic and reading end in Normalize, which brings the mantissa back
 * to 1..10 with the powers from Pow10; writing goes through RoundSignificant, which rounds on
 * decimal digits instead of on doubles. The Random functions at the end draw the operands from a
 * generator that the caller seeds, so the caller decides the sequence.
 */
#pragma once
// A plain, slow rendering of the large-number rules, step by step, with the C library doing the
// number conversions. The fast code must agree with it bit for bit.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LargeNumber.h"

namespace reference {

// Entry 0 of the table is 1e-323, so 10^0 sits at index 323. Each entry is the double nearest to
// the power, which std::pow does not promise. A p outside -323..308 makes at() throw, so callers
// settle such exponents first.
inline double Pow10(std::int64_t p) {
    static const std::vector<double> table = [] {
        std::vector<double> t;
        for (int k = -323; k <= 308; ++k)
            t.push_back(std::strtod(("1e" + std::to_string(k)).c_str(), nullptr));
        return t;
    }();
    return table.at(static_cast<std::size_t>(p + 323));
}

// Keeps the low 64 bits, so one past the largest exponent becomes the smallest. Sums are formed in
// 128 bits beforehand because overflow of a signed 64-bit integer is undefined.
inline std::int64_t Wrap(__int128 v) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(v));
}

// Moves the decimal places of m into the exponent: for 150 and 2, the floor of log10 is 2, which
// gives 1.5 and 4. NaN and infinities keep the exponent they came with; either zero becomes plain
// 0 with exponent 0. Negative mantissas take the long way even when in range, and are then divided
// by 1.
inline LargeNumber Normalize(double m, std::int64_t x) {
    if ((1 <= m && m < 10) || std::isnan(m) || std::isinf(m)) return LargeNumber::FromParts(m, x);
    if (m == 0) return LargeNumber::FromParts(0, 0);
    const auto t = static_cast<std::int64_t>(std::floor(std::log10(std::fabs(m))));
    // The smallest double, 5e-324, has floor -324, one below the table. Multiplying by ten first
    // lets 1e-323 serve as the divisor and gives exactly 5.
    const double scaled = t == -324 ? m * 10 / Pow10(-323) : m / Pow10(t);
    return LargeNumber::FromParts(scaled, Wrap(static_cast<__int128>(x) + t));
}

// Non-finite values are settled here because Normalize would leave NaN with exponent 0, while its
// form here carries the smallest exponent.
inline LargeNumber FromDouble(double v) {
    if (std::isnan(v)) return LargeNumber::FromParts(std::nan(""), std::numeric_limits<std::int64_t>::min());
    if (std::isinf(v)) return LargeNumber::FromParts(v, 0);
    if (v == 0) return LargeNumber::FromParts(0, 0);
    return Normalize(v, 0);
}

// Counts both operands in units of 1e-14 of the larger exponent, adds them and rounds to a whole
// unit. For 299 + 18 that is 2.99e14 + 0.18e14 = 3.17e14 at exponent 2 - 14, which Normalize turns
// into 3.17 and 2.
inline LargeNumber Add(LargeNumber a, LargeNumber b) {
    // A zero hands the other operand back as it stands, without normalising or rounding it.
    if (a.mantissa == 0) return b;
    if (b.mantissa == 0) return a;
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa) || std::isinf(a.mantissa) ||
        std::isinf(b.mantissa)) {
        // The exponents no longer matter here: infinity plus a finite number stays infinite, and
        // opposite infinities give NaN.
        return FromDouble(a.mantissa + b.mantissa);
    }
    LargeNumber bigger = a, smaller = b;
    // Bigger means the larger exponent, not the larger value; with equal exponents a keeps its
    // place.
    if (b.exponent > a.exponent) std::swap(bigger, smaller);
    const __int128 gap = static_cast<__int128>(bigger.exponent) - smaller.exponent;
    // At a gap of 17 a normalised smaller operand is worth under 0.01 of a unit. Beyond that it is
    // dropped, and the other operand comes back unrounded.
    if (gap > 17) return bigger;
    const double s =
        1e14 * bigger.mantissa + (1e14 * smaller.mantissa) * Pow10(static_cast<std::int64_t>(-gap));
    // Under the default rounding mode halves go to the even unit.
    return Normalize(std::nearbyint(s), Wrap(static_cast<__int128>(bigger.exponent) - 14));
}

// Two normalised mantissas multiply to less than 100 in size, so Normalize then shifts by one
// place at most.
inline LargeNumber Multiply(LargeNumber a, LargeNumber b) {
    return Normalize(a.mantissa * b.mantissa, Wrap(static_cast<__int128>(a.exponent) + b.exponent));
}

// Sign and exponent decide before the mantissas do, so the order is that of the values for
// normalised operands. Zero comes first because its exponent 0 would otherwise rank it above
// 1e-300. Among negatives the larger exponent is the smaller number: -100 is below -10.
inline bool Greater(LargeNumber a, LargeNumber b) {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    if (a.mantissa == 0) return b.mantissa < 0;
    if (b.mantissa == 0) return a.mantissa > 0;
    if (a.exponent == b.exponent) return a.mantissa > b.mantissa;
    if (a.mantissa > 0) return b.mantissa < 0 || a.exponent > b.exponent;
    return b.mantissa < 0 && a.exponent < b.exponent;
}

// Spelled out instead of negating Greater, since with a NaN both must be false.
inline bool Less(LargeNumber a, LargeNumber b) {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    if (a.mantissa == 0) return b.mantissa > 0;
    if (b.mantissa == 0) return a.mantissa < 0;
    if (a.exponent == b.exponent) return a.mantissa < b.mantissa;
    if (a.mantissa > 0) return b.mantissa > 0 && a.exponent < b.exponent;
    return b.mantissa > 0 || a.exponent > b.exponent;
}

inline bool Equal(LargeNumber a, LargeNumber b) {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    // Infinity minus infinity is NaN and would fail the tolerance below, so equal infinities are
    // matched here, whatever their exponents.
    if (std::isinf(a.mantissa) && std::isinf(b.mantissa) && a.mantissa == b.mantissa) return true;
    // Neighbouring doubles from 1 up are at least 2.2e-16 apart, so for normalised mantissas this
    // tolerance amounts to exact equality.
    return a.exponent == b.exponent && std::fabs(a.mantissa - b.mantissa) < 1e-18;
}

inline double ToDouble(LargeNumber v) {
    if (std::isnan(v.mantissa)) return v.mantissa;
    if (v.exponent > 308) return v.mantissa > 0 ? INFINITY : -INFINITY;
    if (v.exponent < -324) return 0;
    // The power table stops at -323, so this exponent gives the smallest double with the sign of
    // the mantissa.
    if (v.exponent == -324) return v.mantissa > 0 ? 5e-324 : -5e-324;
    const double r = v.mantissa * Pow10(v.exponent);
    if (!std::isfinite(r) || v.exponent < 0) return r;
    const double whole = std::nearbyint(r);
    // Removes the trace of the multiplication: 3.17 times 100 comes out as 317 even if the product
    // was a hair off. Values with a negative exponent have already left unsnapped.
    return std::fabs(whole - r) < 1e-10 ? whole : r;
}

// Significant digits of |v| rounded halves away from zero to `count` digits, from printf's exact
// expansion; exponent10 is the decimal exponent of the first digit.
struct Rounded {
    std::string digits;
    int exponent10;
};
inline Rounded RoundSignificant(double v, std::size_t count) {
    std::vector<char> buf(1200);
    // No double needs more than 767 significant digits, so 800 decimals print the value exactly
    // and a 5 in the deciding place is judged on the true digits.
    std::snprintf(buf.data(), buf.size(), "%.800e", std::fabs(v));
    const std::string text(buf.data());
    std::string all = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
    int exponent10 = std::atoi(text.c_str() + text.find('e') + 1);
    std::string kept = all.substr(0, count);
    // The carry runs left through nines: 9.996 to three digits keeps 999, turns to 000 and becomes
    // 100 with the exponent one higher.
    if (all[count] >= '5') {
        std::size_t i = count;
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept = "1" + kept.substr(0, count - 1);
            ++exponent10;
        } else {
            ++kept[i - 1];
        }
    }
    return {kept, exponent10};
}

inline std::string StripZeros(std::string s) {
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

inline std::string NonFinite(double v) {
    return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
}

inline std::string Mantissa15(double m) {
    if (!std::isfinite(m)) return NonFinite(m);
    if (m == 0) return "0";
    const Rounded r = RoundSignificant(m, 15);
    const std::string d = StripZeros(r.digits);
    std::string out = m < 0 ? "-" : "";
    // Exponents from -5 to 14 are written plainly, the rest in E form with at least two exponent
    // digits: 123.5, 0.00012, but 1E+20 and 1.5E-07.
    if (r.exponent10 >= 0 && r.exponent10 < 15) {
        std::string whole = d.substr(0, std::min<std::size_t>(d.size(), r.exponent10 + 1));
        // Puts back integer zeros that were stripped: 100 has the digits "1" and needs three
        // places.
        whole.resize(static_cast<std::size_t>(r.exponent10) + 1, '0');
        out += whole;
        if (d.size() > whole.size()) out += "." + d.substr(whole.size());
    } else if (r.exponent10 < 0 && r.exponent10 >= -5) {
        out += "0." + std::string(static_cast<std::size_t>(-r.exponent10 - 1), '0') + d;
    } else {
        out += d.substr(0, 1);
        if (d.size() > 1) out += "." + d.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", r.exponent10 < 0 ? '-' : '+', std::abs(r.exponent10));
        out += e;
    }
    return out;
}

inline std::string ToString(LargeNumber v) {
    if (std::isnan(v.mantissa)) return "NaN";
    // NaN has to be handled before the exponent limits, as it carries the smallest exponent
    // itself.
    if (v.exponent == std::numeric_limits<std::int64_t>::max())
        return v.mantissa > 0 ? "Infinity" : "-Infinity";
    if (v.mantissa == 0 || v.exponent <= -std::numeric_limits<std::int64_t>::max()) return "0E+0";
    // A mantissa that rounds up to 10 is not carried into the exponent, so 9.999999999999998 at 5
    // reads 10e+5. The separator is a small "e", while the mantissa's own exponent uses "E"; Parse
    // relies on that to find the split.
    return Mantissa15(v.mantissa) + "e" + (v.exponent >= 0 ? "+" : "") + std::to_string(v.exponent);
}

// Pattern "0.##": 15 significant digits first, then two decimals, halves away from zero each time.
inline std::string ZeroHashHash(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return "0";
    const Rounded r = RoundSignificant(v, 15);
    std::string digits = r.digits;
    long whole = r.exponent10 + 1;  // digits before the point
    // Below one, zeros go in front so that the digits start right after the point: 0.05 has
    // exponent -2, gets one zero and keeps "05".
    if (whole <= 0) {
        digits = std::string(static_cast<std::size_t>(-whole), '0') + digits;
        whole = 0;
    }
    const std::size_t keep = static_cast<std::size_t>(whole) + 2;
    if (digits.size() < keep + 1) digits.resize(keep + 1, '0');
    std::string kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        std::size_t i = keep;
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept = "1" + kept;
            // A carry out of the top adds an integer place: 9.999 keeps 999, becomes 1000 and
            // reads as 10.
            ++whole;
        } else {
            ++kept[i - 1];
        }
    }
    std::string integer = kept.substr(0, static_cast<std::size_t>(whole));
    std::string fraction = kept.substr(static_cast<std::size_t>(whole));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (integer.empty()) integer = "0";
    // A small negative value that rounds away loses its sign: -0.001 gives "0".
    if (integer == "0" && fraction.empty()) return "0";
    return (v < 0 ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

// After T come letter pairs: 5 is aa, 30 is az, 31 is ba. A negative n would index before the
// table.
inline std::string Unit(std::int64_t n) {
    static const char* kUnits[] = {"", "K", "M", "B", "T"};
    if (n < 5) return kUnits[n];
    return std::string{static_cast<char>('a' + (n - 5) / 26), static_cast<char>('a' + (n - 5) % 26)};
}

inline std::string FormatNumber(double v) {
    if (v < 1) return "0";
    const int n = static_cast<int>(std::log(v) / std::log(1000.0));
    // Cuts to two decimals instead of rounding: 1999 becomes 1.999, then 1.99, and prints as
    // 1.99K.
    const double number = std::floor(v / Pow10(3 * n) * 100) / 100;  // the exact power, nearest double
    return ZeroHashHash(number) + Unit(n);
}

inline std::string FormatNumber(LargeNumber v) {
    const int k = static_cast<int>(std::max(0.0f, static_cast<float>(v.exponent / 3)));
    if (v.exponent < 0) return ZeroHashHash(ToDouble(v));
    // The exponent splits into thousands for the unit and a rest of 0 to 2 for the number: 1.5 at
    // 4 is 15K. Nothing is cut here, so 1.999 at 3 rounds to 2K, unlike the plain double above.
    return ZeroHashHash(v.mantissa * std::pow(10.0, static_cast<double>(v.exponent % 3))) + Unit(k);
}

// Reading: the same accepted language, checked by pattern, with strtod and strtoll doing the work.
inline double ReadDouble(const std::string& piece) {
    static const std::regex kDecimal(
        R"(^[+-]?(((\d+\.?\d*)|(\.\d+))([eE][+-]?\d+)?|inf|infinity|nan|nan\([A-Za-z0-9_]*\))$)",
        std::regex::icase);
    // The pattern has to match first because strtod alone would skip leading spaces, read
    // hexadecimal and stop quietly at trailing rubbish. A magnitude beyond a double is still
    // accepted and becomes infinite.
    if (!std::regex_match(piece, kDecimal)) throw std::invalid_argument(piece);
    return std::strtod(piece.c_str(), nullptr);
}

inline std::int64_t ReadExponent(const std::string& piece) {
    static const std::regex kInteger(R"(^[+-]?\d+$)");
    if (!std::regex_match(piece, kInteger)) throw std::invalid_argument(piece);
    // strtoll sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good exponent.
    errno = 0;
    const long long x = std::strtoll(piece.c_str(), nullptr, 10);
    if (errno == ERANGE) throw std::invalid_argument(piece);
    return x;
}

inline LargeNumber Parse(const std::string& text) {
    // Splits at a small "e"; a capital one stays in the mantissa piece for ReadDouble. A further
    // "e" ends the exponent, so 1e5e7 reads as 1e5.
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const std::string rest = text.substr(e + 1);
        const double m = ReadDouble(text.substr(0, e));
        return Normalize(m, ReadExponent(rest.substr(0, rest.find('e'))));
    }
    if (text == "NaN") return LargeNumber::FromParts(std::nan(""), std::numeric_limits<std::int64_t>::min());
    const LargeNumber v = FromDouble(ReadDouble(text));
    // Without an exponent part, "NaN" in exactly that spelling is the one way to get NaN; "nan"
    // passes the pattern but is thrown out here.
    if (std::isnan(v.mantissa)) throw std::invalid_argument("Invalid argument: " + text);
    return v;
}

// Operands as the game and a damaged save make them: mostly normalised amounts with exponents
// near and far apart, then awkward mantissas, raw unnormalised pairs, zeros and non-finite values.
inline double RandomMantissa(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    static const double kAwkward[] = {1.0,
                                      9.999999999999998,
                                      9.99999999999999,
                                      1.0000000000000002,
                                      1.00000000000001,
                                      1.0 + 1.0 / 32768,  // exactly halfway at 15 digits
                                      9.5,
                                      2.675,
                                      1.005,
                                      9.995,
                                      3.17};
    // Seven in ten are uniform, and one in ten each comes from the list, the two-decimal prices
    // and the binary fractions.
    const std::uint64_t kind = rng() % 10;
    double m = 0;
    if (kind < 7) {
        m = unit(rng);
    } else if (kind < 8) {
        m = kAwkward[rng() % std::size(kAwkward)];
    } else if (kind < 9) {
        m = static_cast<double>(100 + rng() % 900) / 100;  // prices with two decimals
    } else {
        m = static_cast<double>(rng() % 32768 + 32768) / 32768 * (1 + rng() % 9);  // halves at digit 16
        if (m >= 10) m /= 10;
    }
    return rng() % 4 == 0 ? -m : m;
}

inline std::int64_t RandomExponent(std::mt19937_64& rng) {
    const std::uint64_t kind = rng() % 10;
    if (kind < 5) return static_cast<std::int64_t>(rng() % 61) - 20;
    if (kind < 8) return static_cast<std::int64_t>(rng() % 801) - 400;
    if (kind < 9) return static_cast<std::int64_t>(rng() % 41) - 20 + (rng() % 2 ? 300 : -300);
    // The far exponents lie within 40 of either 64-bit limit, where sums wrap. Negating and
    // subtracting one mirrors the largest value onto the smallest without overflow.
    const std::int64_t far = std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(rng() % 40);
    return rng() % 2 ? far : -far - 1;
}

inline LargeNumber RandomOperand(std::mt19937_64& rng) {
    const std::uint64_t kind = rng() % 100;
    if (kind < 75) return LargeNumber::FromParts(RandomMantissa(rng), RandomExponent(rng));
    if (kind < 82) {
        // Mantissas a little outside 1..10, as sums and products hand them over before they are
        // normalised, at exponents close enough to be added digit by digit.
        std::uniform_real_distribution<double> wide(0.01, 30.0);
        const double m = rng() % 8 == 0 ? 11.25 + static_cast<double>(rng() % 64) / 1e6 : wide(rng);
        return LargeNumber::FromParts(rng() % 4 == 0 ? -m : m, static_cast<std::int64_t>(rng() % 5));
    }
    if (kind < 90) {
        double raw = 0;
        do {
            // Any bit pattern may come up, subnormals and huge values included; NaN and infinities
            // are drawn again because they have their own share below.
            raw = std::bit_cast<double>(rng());
        } while (!std::isfinite(raw));
        return LargeNumber::FromParts(raw, static_cast<std::int64_t>(rng() % 61) - 30);
    }
    if (kind < 95) return LargeNumber::FromParts(rng() % 2 ? 0.0 : -0.0, 0);
    static const double kNonFinite[] = {NAN, INFINITY, -INFINITY};
    const double m = kNonFinite[rng() % 3];
    return LargeNumber::FromParts(m, std::isnan(m) ? std::numeric_limits<std::int64_t>::min() : 0);
}

}  // namespace reference
