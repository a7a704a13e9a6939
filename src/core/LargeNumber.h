#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// An amount of the game (credits, premium, capacity, health, damage ...): mantissa × 10^exponent.
// Amounts outgrow a double by far, so the exponent is a 64-bit power of ten of its own.
// Normal form: 1 <= |mantissa| < 10, or zero (0, 0), or a non-finite mantissa.
// Arithmetic and comparisons allocate nothing and sit in this header so hot loops inline them.
class LargeNumber {
public:
    double mantissa = 0.0;
    std::int64_t exponent = 0;

    static constexpr double kTolerance = 1e-18;
    static constexpr int kMaxSignificantDigits = 17;
    static constexpr std::int64_t kExponentLimit = std::numeric_limits<std::int64_t>::max();
    static constexpr int kDoubleExpMax = 308;
    static constexpr int kDoubleExpMin = -324;
    // Room for every text the writers below produce (a raw mantissa of 1e308 written with all its
    // digits is the longest).
    static constexpr std::size_t kTextCapacity = 352;

    constexpr LargeNumber() noexcept = default;
    LargeNumber(double value) noexcept;  // NOLINT(google-explicit-constructor): amounts mix with plain numbers
    LargeNumber(std::int32_t value) noexcept : LargeNumber(static_cast<double>(value)) {}  // NOLINT
    LargeNumber(float value) noexcept : LargeNumber(static_cast<double>(value)) {}         // NOLINT

    // Takes both fields as they are, normalised or not.
    [[nodiscard]] static constexpr LargeNumber FromParts(double m, std::int64_t x) noexcept {
        LargeNumber n;
        n.mantissa = m;
        n.exponent = x;
        return n;
    }
    [[nodiscard]] static LargeNumber Normalize(double m, std::int64_t x) noexcept;

    [[nodiscard]] static constexpr LargeNumber Zero() noexcept { return FromParts(0.0, 0); }
    [[nodiscard]] static constexpr LargeNumber One() noexcept { return FromParts(1.0, 0); }
    [[nodiscard]] static constexpr LargeNumber E() noexcept { return FromParts(2.718281828459045, 0); }
    [[nodiscard]] static constexpr LargeNumber Pi() noexcept { return FromParts(3.141592653589793, 0); }
    [[nodiscard]] static constexpr LargeNumber NaN() noexcept {
        return FromParts(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<std::int64_t>::min());
    }
    [[nodiscard]] static constexpr LargeNumber PositiveInfinity() noexcept {
        return FromParts(std::numeric_limits<double>::infinity(), 0);
    }
    [[nodiscard]] static constexpr LargeNumber NegativeInfinity() noexcept {
        return FromParts(-std::numeric_limits<double>::infinity(), 0);
    }

    [[nodiscard]] constexpr double Mantissa() const noexcept { return mantissa; }
    [[nodiscard]] constexpr std::int64_t Exponent() const noexcept { return exponent; }
    [[nodiscard]] bool IsNaN() const noexcept { return std::isnan(mantissa); }

    [[nodiscard]] LargeNumber Reciprocal() const noexcept;
    [[nodiscard]] LargeNumber Abs() const noexcept { return FromParts(std::fabs(mantissa), exponent); }
    [[nodiscard]] LargeNumber Round() const noexcept;
    [[nodiscard]] static LargeNumber Max(LargeNumber a, LargeNumber b) noexcept;

    [[nodiscard]] double ToDouble() const noexcept;
    [[nodiscard]] float ToFloat() const noexcept;

    // The save form: "1.234e+3", "0E+0", "NaN"; Parse reads it back.
    [[nodiscard]] std::string ToString() const;
    // Writes the save form into out (room for kTextCapacity chars), returns its length.
    std::size_t WriteString(char* out) const noexcept;
    // The form of log lines and of labels that show an amount without units.
    [[nodiscard]] std::string ToGeneralString() const;
    // Throws std::invalid_argument naming the text when it is not a number.
    [[nodiscard]] static LargeNumber Parse(std::string_view text);

    // Writes v with at most `decimals` decimals (0..3) into out (room for kTextCapacity chars), returns the
    // length. v is first rounded to 15 significant digits, then to the decimals, halves away from
    // zero each time, so 1.005 (stored as 1.00499999...) shows as 1.01, the way the player reads it.
    static std::size_t WriteDecimals(double v, int decimals, bool keepTrailingZeros, char separator,
                                     char* out) noexcept;

    // Wrapping exponent arithmetic: exponents only overflow in amounts nobody can reach, and there
    // the result must still be defined.
    [[nodiscard]] static constexpr std::int64_t AddExponents(std::int64_t a, std::int64_t b) noexcept {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    }
    // Halves to even, as std::nearbyint under the default rounding mode, without the library call.
    [[nodiscard]] static double RoundHalfEven(double v) noexcept {
        constexpr double kTwo52 = 4503599627370496.0;
        const double a = std::fabs(v);
        if (!(a < kTwo52)) [[unlikely]] return v;  // already whole, or NaN
        return std::copysign((a + kTwo52) - kTwo52, v);
    }
    // floor(log10(a)) exactly as the library computes it, for finite a > 0.
    [[nodiscard]] static std::int64_t FloorLog10(double a) noexcept;
    // The double nearest 10^p, for p in -323..308.
    [[nodiscard]] static double PowerOfTen(std::int64_t p) noexcept {
        return Powers().entry[static_cast<std::size_t>(p + kPowerOffset)].value;
    }

private:
    static constexpr int kPowerCount = 632;
    static constexpr int kPowerOffset = 323;
    struct PowerEntry {
        double value;  // nearest double to 10^k
        // The bits of the positive doubles a for which the library's floor(log10(a)) is k beyond
        // doubt (a margin of 1e-9 from either power): lowBits <= bits(a) <= lowBits + span.
        std::uint64_t lowBits;
        std::uint64_t span;
    };
    struct PowerTable {
        std::array<PowerEntry, kPowerCount> entry;
    };
    // Constant-initialised from the decimal literals 1e-323 ... 1e308, so the hot paths read it
    // without an initialisation check (which would also make the compiler spill around it).
    static const PowerTable kPowers;
    static constexpr const PowerTable& Powers() noexcept { return kPowers; }
    static constexpr PowerTable BuildPowers() noexcept;
    // For the bits of a positive normal double: the true floor(log10), give or take a value within
    // half an ulp of a power of ten (which the caller's window check sends to the library).
    struct Estimate {
        std::int32_t d;
        const PowerEntry* entry;  // of 10^d
    };
    static Estimate FloorLog10Estimate(const PowerTable& p, std::uint64_t positiveBits) noexcept {
        const auto e2 = static_cast<std::int32_t>(positiveBits >> 52) - 1023;
        const std::int32_t t = (e2 * 78913) >> 18;  // floor(e2 * log10(2)): the answer is t or t + 1
        const PowerEntry* lower = &p.entry[static_cast<std::size_t>(t + kPowerOffset)];
        // Positive doubles order as their bits do.
        const bool up = positiveBits >= std::bit_cast<std::uint64_t>(lower[1].value);
        return {t + static_cast<std::int32_t>(up), lower + static_cast<std::ptrdiff_t>(up)};
    }
    // Normalises m by the power of ten estimated from `near`, a value that can only differ from m
    // across a power of ten inside the window (the sum before rounding).
    static LargeNumber Normalize(const PowerTable& p, double m, double near, std::int64_t x) noexcept;
    // The same when the power of ten is most likely `base` or `base + 1` (sums: 14 or 15, products:
    // 0 or 1): a comparison finds it, and the general route takes whatever falls outside.
    static LargeNumber NormalizeExpected(const PowerTable& p, std::int32_t base, double m, double near,
                                         std::int64_t x) noexcept;
    static bool InWindow(const PowerEntry& e, std::uint64_t positiveBits) noexcept {
        return positiveBits - e.lowBits <= e.span;
    }
    // Finite, normal (neither zero nor subnormal) and positive once the sign is cleared.
    static bool IsNormal(std::uint64_t positiveBits) noexcept {
        return (positiveBits >> 52) - 1 < 0x7fe;
    }
    static std::int64_t FloorLog10Slow(double a) noexcept;
    // Zero, subnormal and non-finite mantissas.
    static LargeNumber NormalizeUnusual(double m, std::int64_t x) noexcept;
    // Mantissas within 1e-9 of a power of ten, where only the library's log10 can tell.
    static LargeNumber NormalizeNearPower(double m, std::int64_t x) noexcept;
    // Sums with a zero or non-finite operand.
    static LargeNumber AddUnusual(LargeNumber a, LargeNumber b) noexcept;
    // Comparisons with a zero or NaN operand.
    static bool GreaterUnusual(LargeNumber a, LargeNumber b) noexcept;
    static bool LessUnusual(LargeNumber a, LargeNumber b) noexcept;
    // Neither zero nor NaN (infinity is ordinary to a comparison).
    static bool ComparesOrdinarily(std::uint64_t bits) noexcept { return (bits << 1) - 1 < 0xFFE0000000000000ULL; }
    // Neither zero nor non-finite.
    static bool AddsOrdinarily(std::uint64_t bits) noexcept { return (bits << 1) - 1 < 0xFFDFFFFFFFFFFFFFULL; }

    friend LargeNumber operator+(LargeNumber a, LargeNumber b) noexcept;
    friend LargeNumber operator*(LargeNumber a, LargeNumber b) noexcept;
    friend bool operator>(LargeNumber a, LargeNumber b) noexcept;
    friend bool operator<(LargeNumber a, LargeNumber b) noexcept;
};

#if defined(__GNUC__)
#define BRONTAVO_HOT inline __attribute__((always_inline))
#else
#define BRONTAVO_HOT inline
#endif

inline std::int64_t LargeNumber::FloorLog10(double a) noexcept {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    if (IsNormal(bits)) {
        const Estimate e = FloorLog10Estimate(Powers(), bits);
        if (InWindow(*e.entry, bits)) return e.d;
    }
    return FloorLog10Slow(a);
}

// Without a branch on the outcome: sums and products land in [1, 10) about as often as not, so a
// branch on it would be mispredicted half the time. A mantissa already in [1, 10) has d = 0 and
// is divided by 1, which keeps it as it is.
BRONTAVO_HOT LargeNumber LargeNumber::Normalize(const PowerTable& p, double m, double near,
                                             std::int64_t x) noexcept {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(m);
    const std::uint64_t positive = bits & 0x7FFFFFFFFFFFFFFFULL;
    if (!IsNormal(positive)) [[unlikely]] return NormalizeUnusual(m, x);
    const std::uint64_t nearPositive = std::bit_cast<std::uint64_t>(near) & 0x7FFFFFFFFFFFFFFFULL;
    if (!IsNormal(nearPositive)) [[unlikely]] return NormalizeNearPower(m, x);
    const Estimate e = FloorLog10Estimate(p, nearPositive);
    // Almost every mantissa lies inside the window; the rest (1 itself, 10^k ± a hair) go the slow
    // way unless they are already in [1, 10). The window is tested first to keep this predictable.
    if (!InWindow(*e.entry, positive)) [[unlikely]] {
        if (!((m >= 1.0) & (m < 10.0) & (e.d == 0))) return NormalizeNearPower(m, x);
    }
    return FromParts(m / e.entry->value, AddExponents(x, e.d));
}

BRONTAVO_HOT LargeNumber LargeNumber::NormalizeExpected(const PowerTable& p, std::int32_t base, double m,
                                                     double near, std::int64_t x) noexcept {
    const PowerEntry& lower = p.entry[static_cast<std::size_t>(base + kPowerOffset)];
    const PowerEntry& upper = p.entry[static_cast<std::size_t>(base + 1 + kPowerOffset)];
    const std::uint64_t upperBits = std::bit_cast<std::uint64_t>(upper.value);
    const bool up = (std::bit_cast<std::uint64_t>(near) & 0x7FFFFFFFFFFFFFFFULL) >= upperBits;
    // Masks rather than conditionals: with both entries known, the compiler would branch instead.
    const std::uint64_t takeUpper = 0 - static_cast<std::uint64_t>(up);
    auto pick = [takeUpper](std::uint64_t u, std::uint64_t l) { return (u & takeUpper) | (l & ~takeUpper); };
    const std::uint64_t positive = std::bit_cast<std::uint64_t>(m) & 0x7FFFFFFFFFFFFFFFULL;
    if (positive - pick(upper.lowBits, lower.lowBits) > pick(upper.span, lower.span)) [[unlikely]] {
        return Normalize(p, m, m, x);
    }
    const double divisor = std::bit_cast<double>(pick(upperBits, std::bit_cast<std::uint64_t>(lower.value)));
    return FromParts(m / divisor, AddExponents(x, base + static_cast<std::int32_t>(up)));
}

BRONTAVO_HOT LargeNumber LargeNumber::Normalize(double m, std::int64_t x) noexcept {
    return Normalize(Powers(), m, m, x);
}

inline LargeNumber::LargeNumber(double value) noexcept {
    if (std::isnan(value)) {
        *this = NaN();
    } else if (std::isinf(value) || value == 0.0) {
        *this = FromParts(value == 0.0 ? 0.0 : value, 0);
    } else {
        *this = Normalize(value, 0);
    }
}

// Keeps about 14 significant digits relative to the larger operand; what lies below is lost.
// Whether the smaller operand is dropped is a coin toss for mixed amounts, so the sum is worked
// out either way and one outcome selected.
BRONTAVO_HOT LargeNumber operator+(LargeNumber a, LargeNumber b) noexcept {
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a.mantissa);
    const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b.mantissa);
    if (!(LargeNumber::AddsOrdinarily(aBits) & LargeNumber::AddsOrdinarily(bBits))) [[unlikely]] {
        return LargeNumber::AddUnusual(a, b);
    }
    const bool bBigger = b.exponent > a.exponent;
    // Masks, not conditionals, which the compiler would turn into a branch on a coin toss.
    const std::uint64_t takeB = 0 - static_cast<std::uint64_t>(bBigger);
    const std::uint64_t bigBits = (bBits & takeB) | (aBits & ~takeB);
    const double bigM = std::bit_cast<double>(bigBits);
    const double smallM = std::bit_cast<double>(aBits ^ bBits ^ bigBits);
    const std::int64_t bigX = bBigger ? b.exponent : a.exponent;
    const std::int64_t smallX = bBigger ? a.exponent : b.exponent;
    const std::uint64_t gap = static_cast<std::uint64_t>(bigX) - static_cast<std::uint64_t>(smallX);
    const bool dropped = gap > 17;
    const auto shift = static_cast<std::int64_t>(dropped ? 17 : gap);
    const LargeNumber::PowerTable& p = LargeNumber::Powers();
    const double raw = 1e14 * bigM + (1e14 * smallM) * p.entry[static_cast<std::size_t>(LargeNumber::kPowerOffset - shift)].value;
    // Rounding moves the sum by half at most, so the power of ten can be found from the raw sum
    // while it is being rounded.
    const LargeNumber sum = LargeNumber::NormalizeExpected(p, 14, LargeNumber::RoundHalfEven(raw), raw,
                                                           LargeNumber::AddExponents(bigX, -14));
    const std::uint64_t keepBig = 0 - static_cast<std::uint64_t>(dropped);
    const std::uint64_t m = (bigBits & keepBig) |
                            (std::bit_cast<std::uint64_t>(sum.mantissa) & ~keepBig);
    const std::uint64_t x = (static_cast<std::uint64_t>(bigX) & keepBig) |
                            (static_cast<std::uint64_t>(sum.exponent) & ~keepBig);
    return LargeNumber::FromParts(std::bit_cast<double>(m), static_cast<std::int64_t>(x));
}

inline LargeNumber operator-(LargeNumber a) noexcept { return LargeNumber::FromParts(-a.mantissa, a.exponent); }
inline LargeNumber operator+(LargeNumber a) noexcept { return a; }
inline LargeNumber operator-(LargeNumber a, LargeNumber b) noexcept { return a + (-b); }

BRONTAVO_HOT LargeNumber operator*(LargeNumber a, LargeNumber b) noexcept {
    const double m = a.mantissa * b.mantissa;
    return LargeNumber::NormalizeExpected(LargeNumber::Powers(), 0, m, m,
                                          LargeNumber::AddExponents(a.exponent, b.exponent));
}

inline LargeNumber LargeNumber::Reciprocal() const noexcept {
    return Normalize(1.0 / mantissa, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(exponent)));
}

inline LargeNumber operator/(LargeNumber a, LargeNumber b) noexcept { return a * b.Reciprocal(); }

inline LargeNumber& operator+=(LargeNumber& a, LargeNumber b) noexcept { return a = a + b; }
inline LargeNumber& operator-=(LargeNumber& a, LargeNumber b) noexcept { return a = a - b; }
inline LargeNumber& operator*=(LargeNumber& a, LargeNumber b) noexcept { return a = a * b; }
inline LargeNumber& operator/=(LargeNumber& a, LargeNumber b) noexcept { return a = a / b; }

// Comparisons: NaN compares false; a zero side is decided by the other's sign; equal exponents by
// the mantissas; else by the signs, then the exponents. The ordinary case has no branch on the
// outcome, since which of two amounts is larger is anyone's guess.
BRONTAVO_HOT bool operator>(LargeNumber a, LargeNumber b) noexcept {
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a.mantissa);
    const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b.mantissa);
    if (!(LargeNumber::ComparesOrdinarily(aBits) & LargeNumber::ComparesOrdinarily(bBits))) [[unlikely]] {
        return LargeNumber::GreaterUnusual(a, b);
    }
    const bool aNeg = (aBits >> 63) != 0, bNeg = (bBits >> 63) != 0;
    const bool bySign = aNeg ? bNeg & (a.exponent < b.exponent) : bNeg | (a.exponent > b.exponent);
    return a.exponent == b.exponent ? a.mantissa > b.mantissa : bySign;
}

BRONTAVO_HOT bool operator<(LargeNumber a, LargeNumber b) noexcept {
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a.mantissa);
    const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b.mantissa);
    if (!(LargeNumber::ComparesOrdinarily(aBits) & LargeNumber::ComparesOrdinarily(bBits))) [[unlikely]] {
        return LargeNumber::LessUnusual(a, b);
    }
    const bool aNeg = (aBits >> 63) != 0, bPos = (bBits >> 63) == 0;
    const bool bySign = aNeg ? bPos | (a.exponent > b.exponent) : bPos & (a.exponent < b.exponent);
    return a.exponent == b.exponent ? a.mantissa < b.mantissa : bySign;
}

inline bool operator>=(LargeNumber a, LargeNumber b) noexcept {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    return !(a < b);
}

inline bool operator<=(LargeNumber a, LargeNumber b) noexcept {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    return !(a > b);
}

inline bool operator==(LargeNumber a, LargeNumber b) noexcept {
    if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
    if (std::isinf(a.mantissa) && a.mantissa == b.mantissa) return true;
    return a.exponent == b.exponent && std::fabs(a.mantissa - b.mantissa) < LargeNumber::kTolerance;
}

inline bool operator!=(LargeNumber a, LargeNumber b) noexcept { return !(a == b); }

inline LargeNumber LargeNumber::Max(LargeNumber a, LargeNumber b) noexcept {
    if (a.IsNaN() || b.IsNaN()) return NaN();
    return a > b ? a : b;
}

#undef BRONTAVO_HOT
