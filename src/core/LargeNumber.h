#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace large_number_detail {

// A sum drops the smaller operand when it lies more powers of ten below the larger than this.
inline constexpr int kMaxSignificantDigits = 17;

// The constants of a quick sum. Indexed by i, the difference of the exponents clamped to -18..18
// (offset by 18): each side's scale before the sum, 10 to the power of its distance below the
// larger exponent (0 for a side further below than kMaxSignificantDigits, which is dropped), and
// the rounder. A dropped side leaves the other to go through the same steps with 1 in place of
// 1e14 and 0 in place of the rounder, which keeps it as it is.
// Indexed by 2i + up, where up tells a sum of 16 digits from one of 15: the window that |s| must
// lie in, and the divisor. The window keeps |s| 1e-8 (relative) away from 1e14, 1e15 and 1e16,
// where the library's log10 of the rounded sum is 14 or 15 beyond doubt, and below 2^51 for the
// rounder; a kept side must lie below 1e15 (else its exponent would move on); whatever lies
// outside takes the step-by-step route.
struct SumTables {
    static constexpr int kReach = kMaxSignificantDigits + 1;
    static constexpr int kSize = 2 * kReach + 1;
    // 1.5 × 2^52: added to and taken from |s| < 2^51 it rounds s to a whole number, halves to
    // even, either sign.
    static constexpr double kRounder = 6755399441055744.0;
    double scale[kSize];
    double downA[kSize];
    double downB[kSize];
    double rounder[kSize];
    double windowMiddle[2 * kSize];
    double windowHalf[2 * kSize];
    double scaleOut[2 * kSize];
};

constexpr SumTables BuildSumTables() noexcept {
    constexpr double kDownBy[SumTables::kReach] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,
                                                   1e-6, 1e-7, 1e-8,  1e-9,  1e-10, 1e-11,
                                                   1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};
    constexpr double kLow[2] = {1e14 * (1 + 1e-8), 1e15 * (1 + 1e-8)};
    constexpr double kHigh[2] = {1e15 * (1 - 1e-8), 2.25e15};
    constexpr double kOut[2] = {1e14, 1e15};
    SumTables t{};
    for (int k = -SumTables::kReach; k <= SumTables::kReach; ++k) {
        const int i = k + SumTables::kReach;
        const bool dropped = k == -SumTables::kReach || k == SumTables::kReach;
        t.scale[i] = dropped ? 1.0 : 1e14;
        t.rounder[i] = dropped ? 0.0 : SumTables::kRounder;
        // k = a's exponent - b's: a lies -k below for k < 0, b lies k below for k > 0.
        t.downA[i] = k >= 0 ? 1.0 : (dropped ? 0.0 : kDownBy[-k]);
        t.downB[i] = k <= 0 ? 1.0 : (dropped ? 0.0 : kDownBy[k]);
        for (int up = 0; up < 2; ++up) {
            const int j = 2 * i + up;
            if (!dropped) {
                t.windowMiddle[j] = (kLow[up] + kHigh[up]) / 2;
                t.windowHalf[j] = (kHigh[up] - kLow[up]) / 2;
                t.scaleOut[j] = kOut[up];
            } else {
                t.windowMiddle[j] = 0.0;  // a kept side of any size below 1e15 (up = 0), none else
                t.windowHalf[j] = up == 0 ? std::numeric_limits<double>::max() : -1.0;
                t.scaleOut[j] = 1.0;
            }
        }
    }
    return t;
}

inline constexpr SumTables kSumTables = BuildSumTables();

}  // namespace large_number_detail

// An amount of the game (credits, premium, capacity, health, damage ...): mantissa × 10^exponent.
// Amounts outgrow a double by far, so the exponent is a 64-bit power of ten of its own.
// Normal form: 1 <= |mantissa| < 10, or zero (0, 0), or a non-finite mantissa.
// Arithmetic and comparisons allocate nothing and sit in this header so hot loops inline them.
class LargeNumber {
public:
    double mantissa = 0.0;
    std::int64_t exponent = 0;

    static constexpr double kTolerance = 1e-18;
    static constexpr int kMaxSignificantDigits = large_number_detail::kMaxSignificantDigits;
    static constexpr std::int64_t kExponentLimit = std::numeric_limits<std::int64_t>::max();
    static constexpr int kDoubleExpMax = 308;
    static constexpr int kDoubleExpMin = -324;
    // Room for every text the writers below produce (a raw mantissa of 1e308 written with all its
    // digits is the longest).
    static constexpr std::size_t kTextCapacity = 352;

    constexpr LargeNumber() noexcept = default;
    LargeNumber(
        double value) noexcept;  // NOLINT(google-explicit-constructor): amounts mix with plain numbers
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
        const double a = std::fabs(v);
        if (!(a < kTwo52)) [[unlikely]]
            return v;  // already whole, or NaN
        return std::copysign((a + kTwo52) - kTwo52, v);
    }
    // floor(log10(a)) exactly as the library computes it, for finite a > 0.
    [[nodiscard]] static std::int64_t FloorLog10(double a) noexcept;
    // The decimal exponent of a positive normal double that lies more than 1e-9 (relative) away
    // from every power of ten, where no logarithm of it can be rounded across an integer; false
    // for the others.
    [[nodiscard]] static bool ClearDecade(double a, std::int32_t& d) noexcept;
    // The double nearest 10^p, for p in -323..308.
    [[nodiscard]] static double PowerOfTen(std::int64_t p) noexcept { return Power(p).value; }

private:
    static constexpr int kPowerCount = 632;
    static constexpr int kPowerOffset = 323;
    static constexpr double kTwo52 = 4503599627370496.0;
    static constexpr std::uint64_t kSignBit = 0x8000000000000000ULL;
    static constexpr std::uint64_t kMagnitude = ~kSignBit;
    struct PowerEntry {
        double value;  // nearest double to 10^k
        // The bits of the positive doubles a for which the library's floor(log10(a)) is k beyond
        // doubt (1e-9 away from either power, far beyond any error of log10):
        // lowBits <= bits(a) <= lowBits + span.
        std::uint64_t lowBits;
        std::uint64_t span;
    };
    struct PowerTable {
        std::array<PowerEntry, kPowerCount> entry;
    };
    // Constant-initialised from the decimal literals 1e-323 ... 1e308, so the hot paths read it
    // without a first-use check (which would also make the compiler spill registers around it).
    static const PowerTable kPowers;
    static constexpr PowerTable BuildPowers() noexcept;
    static const PowerEntry& Power(std::int64_t p) noexcept {
        return kPowers.entry[static_cast<std::size_t>(p + kPowerOffset)];
    }

    // Finite and normal (neither zero nor subnormal), for the bits with the sign cleared.
    static bool IsNormal(std::uint64_t positiveBits) noexcept { return (positiveBits >> 52) - 1 < 0x7fe; }
    static bool InWindow(const PowerEntry& e, std::uint64_t positiveBits) noexcept {
        return positiveBits - e.lowBits <= e.span;
    }
    // floor(log10(a)) for the bits of a positive normal a, except within half an ulp of a power of
    // ten, which the window check of the caller turns away.
    static std::int32_t FloorLog10Estimate(std::uint64_t positiveBits) noexcept {
        const auto e2 = static_cast<std::int32_t>(positiveBits >> 52) - 1023;
        const std::int32_t t = (e2 * 78913) >> 18;  // floor(e2 * log10(2)): the answer is t or t + 1
        // Positive doubles order as their bits do.
        return t +
               static_cast<std::int32_t>(positiveBits >= std::bit_cast<std::uint64_t>(Power(t + 1).value));
    }
    // `c ? a : b` on bits, without a branch: the compiler turns a conditional on a coin toss into one.
    static std::uint64_t Pick(bool c, std::uint64_t a, std::uint64_t b) noexcept {
        return b ^ ((a ^ b) & (0 - static_cast<std::uint64_t>(c)));
    }

    // The step-by-step rules for what the quick routes turn away.
    static std::int64_t FloorLog10Slow(double a) noexcept;
    static LargeNumber NormalizeSlow(double m, std::int64_t x) noexcept;
    static LargeNumber AddSlow(LargeNumber a, LargeNumber b) noexcept;
    static bool GreaterSlow(LargeNumber a, LargeNumber b) noexcept;
    static bool LessSlow(LargeNumber a, LargeNumber b) noexcept;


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

inline bool LargeNumber::ClearDecade(double a, std::int32_t& d) noexcept {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    if (!IsNormal(bits)) return false;  // also rejects negative a: its sign bit is set
    d = FloorLog10Estimate(bits);
    return InWindow(Power(d), bits);
}

inline std::int64_t LargeNumber::FloorLog10(double a) noexcept {
    std::int32_t d = 0;
    if (ClearDecade(a, d)) return d;
    return FloorLog10Slow(a);
}

// A mantissa already in [1, 10) gets d = 0 and is divided by 1, which keeps it as it is.
BRONTAVO_HOT LargeNumber LargeNumber::Normalize(double m, std::int64_t x) noexcept {
    const std::uint64_t positive = std::bit_cast<std::uint64_t>(m) & kMagnitude;
    if (!IsNormal(positive)) [[unlikely]]
        return NormalizeSlow(m, x);
    const std::int32_t d = FloorLog10Estimate(positive);
    const PowerEntry& e = Power(d);
    if (!InWindow(e, positive)) [[unlikely]]
        return NormalizeSlow(m, x);
    return FromParts(m / e.value, AddExponents(x, d));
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
// The steps: the larger exponent leads; a gap above 17 drops the smaller operand; else
// s = 1e14 × big + (1e14 × small) × 10^-gap, rounded halves to even, normalised with exponent
// big - 14. For mantissas below 16 s is a whole number below 2^52 with 15 or 16 digits.
// Which operand is larger, and whether one is dropped, are coin tosses to the branch predictor,
// so the quick route never branches on them and never picks "big" out: each operand is scaled by
// 10 to the power of its own distance below the larger exponent (the larger one by 10^0 = 1,
// which changes nothing), see SumTables.
BRONTAVO_HOT LargeNumber operator+(LargeNumber a, LargeNumber b) noexcept {
    using L = LargeNumber;
    namespace d = large_number_detail;
    // A zero side keeps the other as it is; the window below turns away everything else the
    // quick route cannot take (infinities, NaN, sums that cancel, oversized mantissas).
    if (a.mantissa * b.mantissa == 0.0) [[unlikely]]
        return L::AddSlow(a, b);
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(a.exponent, b.exponent, &diff)) [[unlikely]]
        return L::AddSlow(a, b);
    constexpr std::int64_t kReach = d::SumTables::kReach;
    const std::int64_t k = diff < -kReach ? -kReach : (diff > kReach ? kReach : diff);
    const auto i = static_cast<std::size_t>(k + kReach);
    const d::SumTables& t = d::kSumTables;
    const double s = (t.scale[i] * a.mantissa) * t.downA[i] + (t.scale[i] * b.mantissa) * t.downB[i];
    const double absS = std::fabs(s);
    const bool up = absS >= 1e15;
    const std::size_t j = 2 * i + up;
    if (!(std::fabs(absS - t.windowMiddle[j]) <= t.windowHalf[j])) [[unlikely]]
        return L::AddSlow(a, b);
    const double q = ((s + t.rounder[i]) - t.rounder[i]) / t.scaleOut[j];
    return L::FromParts(q, L::AddExponents(diff < 0 ? b.exponent : a.exponent, up));
}

inline LargeNumber operator-(LargeNumber a) noexcept {
    return LargeNumber::FromParts(-a.mantissa, a.exponent);
}
inline LargeNumber operator+(LargeNumber a) noexcept {
    return a;
}
inline LargeNumber operator-(LargeNumber a, LargeNumber b) noexcept {
    return a + (-b);
}

// Products of normal mantissas lie in [1, 100): the power of ten is 0 or 1, found by one
// comparison, with the other normalisations taking the general route.
BRONTAVO_HOT LargeNumber operator*(LargeNumber a, LargeNumber b) noexcept {
    using L = LargeNumber;
    const double m = a.mantissa * b.mantissa;
    const std::int64_t x = L::AddExponents(a.exponent, b.exponent);
    const std::uint64_t positive = std::bit_cast<std::uint64_t>(m) & L::kMagnitude;
    const L::PowerEntry& one = L::Power(0);
    const L::PowerEntry& ten = L::Power(1);
    const bool up = positive >= std::bit_cast<std::uint64_t>(ten.value);
    if (positive - L::Pick(up, ten.lowBits, one.lowBits) > L::Pick(up, ten.span, one.span)) [[unlikely]] {
        return L::Normalize(m, x);
    }
    const double divisor = std::bit_cast<double>(
        L::Pick(up, std::bit_cast<std::uint64_t>(ten.value), std::bit_cast<std::uint64_t>(one.value)));
    return L::FromParts(m / divisor, L::AddExponents(x, up));
}

inline LargeNumber LargeNumber::Reciprocal() const noexcept {
    return Normalize(1.0 / mantissa, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(exponent)));
}

inline LargeNumber operator/(LargeNumber a, LargeNumber b) noexcept {
    return a * b.Reciprocal();
}

inline LargeNumber& operator+=(LargeNumber& a, LargeNumber b) noexcept {
    return a = a + b;
}
inline LargeNumber& operator-=(LargeNumber& a, LargeNumber b) noexcept {
    return a = a - b;
}
inline LargeNumber& operator*=(LargeNumber& a, LargeNumber b) noexcept {
    return a = a * b;
}
inline LargeNumber& operator/=(LargeNumber& a, LargeNumber b) noexcept {
    return a = a / b;
}

// Comparisons: NaN compares false; a zero side is decided by the other's sign; equal exponents by
// the mantissas; else by the signs, then the exponents. The product of the mantissas sorts out
// zero and NaN in one test (infinity follows the ordinary rules; a product that underflows only
// takes the longer route). For the rest, equal exponents and opposite signs both come down to
// the mantissas (a positive one beats a negative one); same signs and different exponents to the
// exponents, the other way round for negative amounts. (Picking the outcome without any branch
// costs more instructions than the one branch left costs in mispredictions, even with one amount
// in eight negative.)
BRONTAVO_HOT bool operator>(LargeNumber a, LargeNumber b) noexcept {
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a.mantissa);
    const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b.mantissa);
    if (!(std::fabs(a.mantissa * b.mantissa) > 0.0)) [[unlikely]]
        return LargeNumber::GreaterSlow(a, b);
    const bool byMantissa = (a.exponent == b.exponent) | (((aBits ^ bBits) >> 63) != 0);
    const bool byExponent = (a.exponent > b.exponent) != ((aBits >> 63) != 0);
    return byMantissa ? a.mantissa > b.mantissa : byExponent;
}

BRONTAVO_HOT bool operator<(LargeNumber a, LargeNumber b) noexcept {
    const std::uint64_t aBits = std::bit_cast<std::uint64_t>(a.mantissa);
    const std::uint64_t bBits = std::bit_cast<std::uint64_t>(b.mantissa);
    if (!(std::fabs(a.mantissa * b.mantissa) > 0.0)) [[unlikely]]
        return LargeNumber::LessSlow(a, b);
    const bool byMantissa = (a.exponent == b.exponent) | (((aBits ^ bBits) >> 63) != 0);
    const bool byExponent = (a.exponent < b.exponent) != ((aBits >> 63) != 0);
    return byMantissa ? a.mantissa < b.mantissa : byExponent;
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

inline bool operator!=(LargeNumber a, LargeNumber b) noexcept {
    return !(a == b);
}

inline LargeNumber LargeNumber::Max(LargeNumber a, LargeNumber b) noexcept {
    if (a.IsNaN() || b.IsNaN()) return NaN();
    return a > b ? a : b;
}

#undef BRONTAVO_HOT
