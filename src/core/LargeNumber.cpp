#include "core/LargeNumber.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr std::uint64_t kE14 = 100'000'000'000'000ULL;
constexpr std::uint64_t kE15 = 1'000'000'000'000'000ULL;

constexpr std::array<std::uint64_t, 20> kPow10Int = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

constexpr std::array<std::uint64_t, 28> kPow5 = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A magnitude rounded to 15 significant digits: n × 10^(d - 14), 10^14 <= n < 10^15.
struct Digits15 {
    std::uint64_t n;
    std::int32_t d;
};

// The 64 × 64 bit product, as far as the digit routine needs it: the bits above a shift and the
// bit just below it (which decides rounding halves away from zero). Targets without 128-bit
// integers (32-bit ARM phones) take the 32-bit halves; BRONTAVO_NO_INT128 builds them here too.
struct Product {
#if defined(__SIZEOF_INT128__) && !defined(BRONTAVO_NO_INT128)
    unsigned __int128 v;
    Product(std::uint64_t a, std::uint64_t b) : v(static_cast<unsigned __int128>(a) * b) {}
    [[nodiscard]] std::uint64_t Above(int s) const {
        return static_cast<std::uint64_t>(v >> s);
    }
    [[nodiscard]] bool Bit(int b) const {
        return ((v >> b) & 1U) != 0;
    }
#else
    std::uint64_t hi, lo;
    Product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xffffffffU, a1 = a >> 32, b0 = b & 0xffffffffU, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffU) + (p10 & 0xffffffffU);
        lo = (mid << 32) | (p00 & 0xffffffffU);
        hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    }
    [[nodiscard]] std::uint64_t Above(int s) const {
        return s >= 64 ? hi >> (s - 64) : (lo >> s) | (hi << (64 - s));
    }
    [[nodiscard]] bool Bit(int b) const {
        return ((b >= 64 ? hi >> (b - 64) : lo >> b) & 1U) != 0;
    }
#endif
};

// Exact for the magnitudes amounts have (about 1e-13 to 1e15); false sends the caller to the
// slow route. a = M × 2^e2 is scaled by 10^(14 - d) as the integer M × 5^k × 2^(e2 + k).
bool Round15Fast(double a, Digits15& out) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<std::int32_t>(bits >> 52);
    if (biased == 0 || biased >= 0x7ff) return false;
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const std::int32_t e2 = biased - 1075;
    std::int32_t d = ((e2 + 52) * 78913) >> 18;  // never above the true decimal exponent, at most 1 below
    for (int attempt = 0; attempt < 2; ++attempt, ++d) {
        const std::int32_t k = 14 - d;
        const std::int32_t s = -(e2 + k);
        if (k < 0 || k >= static_cast<std::int32_t>(kPow5.size()) || s <= 0 || s >= 127) return false;
        const Product p(m, kPow5[static_cast<std::size_t>(k)]);
        const std::uint64_t q = p.Above(s);
        if (q >= kE15) continue;
        if (q < kE14) return false;
        std::uint64_t n = q + static_cast<std::uint64_t>(p.Bit(s - 1));
        std::int32_t dr = d;
        if (n == kE15) {
            n = kE14;
            ++dr;
        }
        out = {n, dr};
        return true;
    }
    return false;
}

// Any finite a > 0, from its exact decimal expansion (a double has at most 767 significant digits).
Digits15 Round15Slow(double a) {
    char buf[800];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 770);
    std::uint64_t n = static_cast<std::uint64_t>(buf[0] - '0');
    for (int i = 2; i < 16; ++i) n = n * 10 + static_cast<std::uint64_t>(buf[i] - '0');
    if (buf[16] >= '5') ++n;
    const char* e = std::find(buf, r.ptr, 'e');
    std::int32_t d = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, d);
    if (n == kE15) {
        n = kE14;
        ++d;
    }
    return {n, d};
}

Digits15 Round15(double a) {
    Digits15 r{};
    if (Round15Fast(a, r)) return r;
    return Round15Slow(a);
}

// Writes exactly `count` digits of n, right-aligned, into out.
void WriteDigits(std::uint64_t n, int count, char* out) {
    char* p = out + count;
    while (count >= 2) {
        const std::size_t pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
        count -= 2;
    }
    if (count == 1) *--p = static_cast<char>('0' + n % 10);
}

// n without its last k digits, rounded halves up. Constant divisors: the compiler turns them into
// multiplications, where a division by a variable would cost more than the rest of the text.
template <int k>
std::uint64_t DropDigitsBy(std::uint64_t n) {
    if constexpr (k == 0) {
        return n;
    } else {
        constexpr std::uint64_t unit = kPow10Int[k];
        return n / unit + static_cast<std::uint64_t>(n % unit >= unit / 2);
    }
}

std::uint64_t DropDigits(std::uint64_t n, int k) {
    using Drop = std::uint64_t (*)(std::uint64_t);
    static constexpr Drop kBy[] = {DropDigitsBy<0>,  DropDigitsBy<1>,  DropDigitsBy<2>,  DropDigitsBy<3>,
                                   DropDigitsBy<4>,  DropDigitsBy<5>,  DropDigitsBy<6>,  DropDigitsBy<7>,
                                   DropDigitsBy<8>,  DropDigitsBy<9>,  DropDigitsBy<10>, DropDigitsBy<11>,
                                   DropDigitsBy<12>, DropDigitsBy<13>, DropDigitsBy<14>, DropDigitsBy<15>};
    return kBy[k](n);
}

int SignificantCount(std::uint64_t n) {
    int c = 15;
    while (c > 1 && n % 10 == 0) {
        n /= 10;
        --c;
    }
    return c;
}

std::size_t WriteNonFinite(double v, char* out) {
    const char* text = std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    const std::size_t len = std::strlen(text);
    std::memcpy(out, text, len);
    return len;
}

// The mantissa at 15 significant digits in general layout: positional for decimal exponents
// -5..14, else "d.dddE+dd". Normalised mantissas always take the positional branch.
std::size_t WriteMantissa15(double m, char* out) {
    if (!std::isfinite(m)) return WriteNonFinite(m, out);
    if (m == 0.0) {
        out[0] = '0';
        return 1;
    }
    char* p = out;
    if (m < 0) *p++ = '-';
    const Digits15 r = Round15(std::fabs(m));
    char digits[16];
    WriteDigits(r.n, 15, digits);
    const int c = SignificantCount(r.n);
    if (r.d >= 0 && r.d < 15) {
        const int whole = r.d + 1;
        std::memcpy(p, digits, static_cast<std::size_t>(std::min(c, whole)));
        if (c < whole) std::memset(p + c, '0', static_cast<std::size_t>(whole - c));
        p += whole;
        if (c > whole) {
            *p++ = '.';
            std::memcpy(p, digits + whole, static_cast<std::size_t>(c - whole));
            p += c - whole;
        }
    } else if (r.d < 0 && r.d >= -5) {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<std::size_t>(-r.d - 1));
        p += -r.d - 1;
        std::memcpy(p, digits, static_cast<std::size_t>(c));
        p += c;
    } else {
        *p++ = digits[0];
        if (c > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, static_cast<std::size_t>(c - 1));
            p += c - 1;
        }
        *p++ = 'E';
        *p++ = r.d < 0 ? '-' : '+';
        const int ad = std::abs(r.d);
        if (ad < 10) *p++ = '0';
        p = std::to_chars(p, p + 4, ad).ptr;
    }
    return static_cast<std::size_t>(p - out);
}

// The digits of x < 10^8 as the values 0..9, one a byte, the first digit in the lowest byte: the
// splits into halves of four digits, pairs and single digits each run in all lanes of one
// register at once, with multiplications by reciprocals that are exact below 10^4 and 10^2
// (10486 / 2^20 and 103 / 2^10), where dividing digit by digit would be a chain of dependent
// divisions.
std::uint64_t EightDigitValues(std::uint32_t x) {
    std::uint64_t v = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
    const std::uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007F0000007FULL;
    v = hundreds | ((v - hundreds * 100) << 16);
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | ((v - tens * 10) << 8);
}

// 10^14 <= n < 10^15 as "d.dddddddddddddd" without its trailing zeros (nor the point when only
// one digit is left) into out (room for 16), returns the length. Both words are stored whole and
// never read back, where a staging buffer read at another offset would stall the store.
std::size_t WritePointedDigits(std::uint64_t n, char* out) {
    int significant = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
        const std::uint64_t high = EightDigitValues(static_cast<std::uint32_t>(n / 100'000'000));  // "0d..."
        const std::uint64_t low = EightDigitValues(static_cast<std::uint32_t>(n % 100'000'000));
        const std::uint64_t highText = high + kZeros, lowText = low + kZeros;
        // Byte 1 of high is the first digit: it moves to byte 0 and the point takes its place.
        const std::uint64_t first = (highText & 0xFFFFFFFFFFFF0000ULL) | (std::uint64_t{'.'} << 8) | ((highText >> 8) & 0xFF);
        std::memcpy(out, &first, 8);
        std::memcpy(out + 8, &lowText, 8);
        // Trailing zero digits are the zero bytes at the top of the words (high is never zero).
        significant = 15 - (low != 0 ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8);
    } else {
        WriteDigits(n, 15, out + 1);
        out[0] = out[1];
        out[1] = '.';
        significant = SignificantCount(n);
    }
    return static_cast<std::size_t>(significant > 1 ? significant + 1 : 1);
}

// The usual case first: a mantissa in [1, 10) is its first digit, then the rest after a point
// (or "10" when it rounds up to ten).
std::size_t WriteNormalMantissa(double m, char* out) {
    const double a = std::fabs(m);
    if (!(a >= 1.0 && a < 10.0)) [[unlikely]]
        return WriteMantissa15(m, out);
    // Round15Fast for [1, 10): the decimal exponent is 0, a × 10^14 lies in [10^14, 10^15), so
    // a single product of the 53-bit significand by 5^14 and one shift give the digits.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t significand = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int shift = 52 - 14 - static_cast<int>((bits >> 52) - 1023);
    const Product product(significand, kPow5[14]);
    const std::uint64_t n = product.Above(shift) + static_cast<std::uint64_t>(product.Bit(shift - 1));
    char* p = out;
    *p = '-';
    p += m < 0;
    if (n == kE15) [[unlikely]] {
        *p++ = '1';
        *p++ = '0';
        return static_cast<std::size_t>(p - out);
    }
    return static_cast<std::size_t>(p - out) + WritePointedDigits(n, p);
}

// The exponent of the save form: amounts' exponents mostly have one or two digits.
char* WriteExponent(std::int64_t x, char* p) {
    if (static_cast<std::uint64_t>(x) < 100) {
        const auto pair = static_cast<std::size_t>(x) * 2;
        *p = kDigitPairs[pair];
        p += x >= 10;
        *p++ = kDigitPairs[pair + 1];
        return p;
    }
    return std::to_chars(p, p + 20, x).ptr;
}

[[noreturn]] void ThrowMalformed(std::string_view text, std::string_view piece, const char* what) {
    throw std::invalid_argument("Invalid argument: " + std::string(text) + " (\"" + std::string(piece) +
                                "\" is not " + what + ")");
}

// For a decimal text the double cannot hold: whether it lies above the range (else below it).
bool Overflows(std::string_view s) {
    std::int64_t magnitude = 0;
    bool found = false, point = false;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            point = true;
        } else if (!found) {
            if (s[i] != '0') {
                found = true;
                magnitude = point ? magnitude - 1 : 0;
            } else if (point) {
                --magnitude;
            }
        } else if (!point) {
            ++magnitude;
        }
    }
    std::int64_t e = 0;
    bool negative = false;
    if (i < s.size()) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        for (; i < s.size(); ++i) e = std::min<std::int64_t>(e * 10 + (s[i] - '0'), 1'000'000'000'000'000LL);
    }
    return magnitude + (negative ? -e : e) >= 0;
}

// A decimal double with "." as the decimal point and an optional sign, the whole piece or nothing.
double ReadDouble(std::string_view piece, std::string_view text) {
    std::string_view body = piece;
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);
        if (!body.empty() && (body.front() == '-' || body.front() == '+'))
            ThrowMalformed(text, piece, "a number");
    }
    double v = 0.0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (r.ptr != body.data() + body.size() || body.empty() ||
        (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        ThrowMalformed(text, piece, "a number");
    }
    if (r.ec == std::errc::result_out_of_range) {
        const bool negative = body.front() == '-';
        const std::string_view digits = negative ? body.substr(1) : body;
        v = Overflows(digits) ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) v = -v;
    }
    return v;
}

std::int64_t ReadExponent(std::string_view piece, std::string_view text) {
    std::string_view body = piece;
    const bool plus = !body.empty() && body.front() == '+';
    if (plus) body.remove_prefix(1);
    const bool digitFirst = !body.empty() && body.front() >= '0' && body.front() <= '9';
    if (!digitFirst && (plus || body.empty() || body.front() != '-')) {
        ThrowMalformed(text, piece, "an integer exponent");
    }
    std::int64_t x = 0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), x);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        ThrowMalformed(text, piece, "a 64-bit integer exponent");
    }
    return x;
}

}  // namespace

// The decimal texts of 10^-323 ... 10^308, each read by the compiler as the double nearest to it.
// clang-format off
#define BRONTAVO_NEG(d) 1e-##d##9, 1e-##d##8, 1e-##d##7, 1e-##d##6, 1e-##d##5, 1e-##d##4, 1e-##d##3, 1e-##d##2, 1e-##d##1, 1e-##d##0
#define BRONTAVO_POS(d) 1e##d##0, 1e##d##1, 1e##d##2, 1e##d##3, 1e##d##4, 1e##d##5, 1e##d##6, 1e##d##7, 1e##d##8, 1e##d##9
namespace {
constexpr double kPowerTexts[] = {
    1e-323, 1e-322, 1e-321, 1e-320,
    BRONTAVO_NEG(31), BRONTAVO_NEG(30), BRONTAVO_NEG(29), BRONTAVO_NEG(28), BRONTAVO_NEG(27), BRONTAVO_NEG(26),
    BRONTAVO_NEG(25), BRONTAVO_NEG(24), BRONTAVO_NEG(23), BRONTAVO_NEG(22), BRONTAVO_NEG(21), BRONTAVO_NEG(20),
    BRONTAVO_NEG(19), BRONTAVO_NEG(18), BRONTAVO_NEG(17), BRONTAVO_NEG(16), BRONTAVO_NEG(15), BRONTAVO_NEG(14),
    BRONTAVO_NEG(13), BRONTAVO_NEG(12), BRONTAVO_NEG(11), BRONTAVO_NEG(10), BRONTAVO_NEG(9),  BRONTAVO_NEG(8),
    BRONTAVO_NEG(7),  BRONTAVO_NEG(6),  BRONTAVO_NEG(5),  BRONTAVO_NEG(4),  BRONTAVO_NEG(3),  BRONTAVO_NEG(2),
    BRONTAVO_NEG(1),
    1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
    BRONTAVO_POS(),   BRONTAVO_POS(1),  BRONTAVO_POS(2),  BRONTAVO_POS(3),  BRONTAVO_POS(4),  BRONTAVO_POS(5),
    BRONTAVO_POS(6),  BRONTAVO_POS(7),  BRONTAVO_POS(8),  BRONTAVO_POS(9),  BRONTAVO_POS(10), BRONTAVO_POS(11),
    BRONTAVO_POS(12), BRONTAVO_POS(13), BRONTAVO_POS(14), BRONTAVO_POS(15), BRONTAVO_POS(16), BRONTAVO_POS(17),
    BRONTAVO_POS(18), BRONTAVO_POS(19), BRONTAVO_POS(20), BRONTAVO_POS(21), BRONTAVO_POS(22), BRONTAVO_POS(23),
    BRONTAVO_POS(24), BRONTAVO_POS(25), BRONTAVO_POS(26), BRONTAVO_POS(27), BRONTAVO_POS(28), BRONTAVO_POS(29),
    1e300, 1e301, 1e302, 1e303, 1e304, 1e305, 1e306, 1e307, 1e308,
};
}  // namespace
#undef BRONTAVO_NEG
#undef BRONTAVO_POS
// clang-format on

constexpr LargeNumber::PowerTable LargeNumber::BuildPowers() noexcept {
    static_assert(std::size(kPowerTexts) == kPowerCount);
    PowerTable t{};
    // 1e-9 is far beyond any error of the library's log10, and thin enough to be hit almost never.
    constexpr double kMargin = 1e-9;
    for (std::size_t k = 0; k < t.entry.size(); ++k) {
        PowerEntry& e = t.entry[k];
        e.value = kPowerTexts[k];
        const double low = e.value * (1.0 + kMargin);
        const double high = k + 1 < t.entry.size() ? kPowerTexts[k + 1] * (1.0 - kMargin)
                                                   : std::numeric_limits<double>::max();
        e.lowBits = std::bit_cast<std::uint64_t>(low);
        e.span = std::bit_cast<std::uint64_t>(high) - e.lowBits;
    }
    return t;
}

constinit const LargeNumber::PowerTable LargeNumber::kPowers = BuildPowers();

std::int64_t LargeNumber::FloorLog10Slow(double a) noexcept {
    // Exact powers of ten (sums such as 5 + 5 land on them) are answered from a table of what the
    // library says for each.
    static const std::array<std::int32_t, kPowerCount> floorOfPower = [] {
        std::array<std::int32_t, kPowerCount> f{};
        for (std::size_t k = 0; k < f.size(); ++k) {
            f[k] = static_cast<std::int32_t>(std::floor(std::log10(kPowers.entry[k].value)));
        }
        return f;
    }();
    if (a >= std::numeric_limits<double>::min()) {
        const auto e2 = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(a) >> 52) - 1023;
        const std::int32_t t = ((e2 * 78913) >> 18) + kPowerOffset;
        for (std::int32_t k = t; k <= std::min(t + 1, kPowerCount - 1); ++k) {
            if (a == kPowers.entry[static_cast<std::size_t>(k)].value)
                return floorOfPower[static_cast<std::size_t>(k)];
        }
    }
    return static_cast<std::int64_t>(std::floor(std::log10(a)));
}

LargeNumber LargeNumber::NormalizeSlow(double m, std::int64_t x) noexcept {
    if ((m >= 1.0 && m < 10.0) || !std::isfinite(m)) return FromParts(m, x);
    if (m == 0.0) return Zero();
    const std::int64_t t = FloorLog10Slow(std::fabs(m));
    // 10^-324 is not a double; the smallest subnormals are scaled up by ten first.
    const double scaled = t == -324 ? m * 10.0 / PowerOfTen(-323) : m / PowerOfTen(t);
    return FromParts(scaled, AddExponents(x, t));
}

LargeNumber LargeNumber::AddSlow(LargeNumber a, LargeNumber b) noexcept {
    if (a.mantissa == 0.0) return b;
    if (b.mantissa == 0.0) return a;
    if (!std::isfinite(a.mantissa) || !std::isfinite(b.mantissa)) return LargeNumber(a.mantissa + b.mantissa);
    const LargeNumber big = b.exponent > a.exponent ? b : a;
    const LargeNumber small = b.exponent > a.exponent ? a : b;
    const std::uint64_t gap =
        static_cast<std::uint64_t>(big.exponent) - static_cast<std::uint64_t>(small.exponent);
    if (gap > kMaxSignificantDigits) return big;
    const double s =
        1e14 * big.mantissa + (1e14 * small.mantissa) * PowerOfTen(-static_cast<std::int64_t>(gap));
    return Normalize(RoundHalfEven(s), AddExponents(big.exponent, -14));
}

bool LargeNumber::GreaterSlow(LargeNumber a, LargeNumber b) noexcept {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    if (a.mantissa == 0.0) return b.mantissa < 0.0;
    if (b.mantissa == 0.0) return a.mantissa > 0.0;
    if (a.exponent == b.exponent) return a.mantissa > b.mantissa;
    if (a.mantissa > 0.0) return b.mantissa < 0.0 || a.exponent > b.exponent;
    return b.mantissa < 0.0 && a.exponent < b.exponent;
}

bool LargeNumber::LessSlow(LargeNumber a, LargeNumber b) noexcept {
    return GreaterSlow(b, a);
}

LargeNumber LargeNumber::Round() const noexcept {
    if (IsNaN()) return *this;
    if (exponent < -1) return Zero();
    if (exponent <= 16) return LargeNumber(RoundHalfEven(ToDouble()));
    return *this;
}

double LargeNumber::ToDouble() const noexcept {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    if (std::isnan(mantissa)) return mantissa;
    if (exponent > kDoubleExpMax) return mantissa > 0 ? kInf : -kInf;
    if (exponent < kDoubleExpMin) return 0.0;
    if (exponent == kDoubleExpMin) return mantissa > 0 ? kTiny : -kTiny;
    const double r = mantissa * PowerOfTen(exponent);
    if (!std::isfinite(r) || exponent < 0) return r;
    const double whole = RoundHalfEven(r);
    return std::fabs(whole - r) < 1e-10 ? whole : r;
}

float LargeNumber::ToFloat() const noexcept {
    static const LargeNumber kFloatMax(3.4028234663852886e38);
    if (*this > kFloatMax) return std::numeric_limits<float>::max();
    return static_cast<float>(ToDouble());
}

std::size_t LargeNumber::WriteString(char* out) const noexcept {
    auto put = [out](const char* s) {
        const std::size_t len = std::strlen(s);
        std::memcpy(out, s, len);
        return len;
    };
    if (std::isnan(mantissa)) return put("NaN");
    if (exponent == kExponentLimit) return put(mantissa > 0 ? "Infinity" : "-Infinity");
    if (mantissa == 0.0 || exponent <= -kExponentLimit) return put("0E+0");
    char* p = out + WriteNormalMantissa(mantissa, out);
    *p++ = 'e';
    *p = '+';
    p += exponent >= 0;
    p = WriteExponent(exponent, p);
    return static_cast<std::size_t>(p - out);
}

std::string LargeNumber::ToString() const {
    char buf[kTextCapacity];
    return std::string(buf, WriteString(buf));
}

std::string LargeNumber::ToGeneralString() const {
    if (mantissa == 0.0) return "0";
    char buf[kTextCapacity];
    std::size_t len = 0;
    if (exponent >= -6 && exponent <= 20) {
        const double v = ToDouble();
        len = std::isfinite(v)
                  ? static_cast<std::size_t>(
                        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr - buf)
                  : WriteNonFinite(v, buf);
    } else {
        len = WriteDecimals(mantissa, 2, true, '.', buf);
        buf[len++] = 'e';
        len = static_cast<std::size_t>(std::to_chars(buf + len, buf + sizeof buf, exponent).ptr - buf);
    }
    return std::string(buf, len);
}

LargeNumber LargeNumber::Parse(std::string_view text) {
    const std::size_t e = text.find('e');
    if (e != std::string_view::npos) {
        const std::string_view rest = text.substr(e + 1);
        const std::string_view exponentText = rest.substr(0, rest.find('e'));
        const double m = ReadDouble(text.substr(0, e), text);
        return Normalize(m, ReadExponent(exponentText, text));
    }
    if (text == "NaN") return NaN();
    const LargeNumber value(ReadDouble(text, text));
    if (value.IsNaN()) throw std::invalid_argument("Invalid argument: " + std::string(text));
    return value;
}

std::size_t LargeNumber::WriteDecimals(double v, int decimals, bool keepTrailingZeros, char separator,
                                       char* out) noexcept {
    if (!std::isfinite(v)) return WriteNonFinite(v, out);
    decimals = std::clamp(decimals, 0, 3);
    // The kept digits, the last `decimals` of them after the separator.
    char digits[kTextCapacity];
    int count = 0;
    bool nonZero = false;
    if (v != 0.0) {
        const Digits15 r = Round15(std::fabs(v));
        const int drop = 14 - r.d - decimals;
        if (drop <= -5) {
            WriteDigits(r.n, 15, digits);
            std::memset(digits + 15, '0', static_cast<std::size_t>(-drop));
            count = 15 - drop;
            nonZero = true;
        } else {
            std::uint64_t kept = 0;
            if (drop <= 0) {
                kept = r.n * kPow10Int[static_cast<std::size_t>(-drop)];
            } else if (drop <= 15) {
                kept = DropDigits(r.n, drop);
            }
            nonZero = kept != 0;
            count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, kept).ptr - digits);
        }
    }
    if (!nonZero) {
        digits[0] = '0';
        count = 1;
    }
    char* p = out;
    if (nonZero && v < 0) *p++ = '-';
    const int whole = std::max(count - decimals, 1);
    if (count > decimals) {
        std::memcpy(p, digits, static_cast<std::size_t>(whole));
    } else {
        *p = '0';
    }
    p += count > decimals ? whole : 1;
    // The fraction, padded with leading zeros when the number has fewer digits than decimals.
    char fraction[3] = {'0', '0', '0'};
    const int have = std::min(count, decimals);
    std::memcpy(fraction + (decimals - have), digits + (count - have), static_cast<std::size_t>(have));
    int shown = decimals;
    if (!keepTrailingZeros) {
        while (shown > 0 && fraction[shown - 1] == '0') --shown;
    }
    if (shown > 0) {
        *p++ = separator;
        std::memcpy(p, fraction, static_cast<std::size_t>(shown));
        p += shown;
    }
    return static_cast<std::size_t>(p - out);
}
