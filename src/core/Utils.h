#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "core/LargeNumber.h"

namespace Scripts {

// Number and time texts shown on screen, and the clock every saved time stamp is taken from.
class Utils {
public:
    static constexpr int charA = 97;  // "a": the first letter of the two-letter units

    // 0 -> "", 1 -> "K", 2 -> "M", 3 -> "B", 4 -> "T"; built on first use.
    [[nodiscard]] static const std::map<std::int32_t, std::string>& units();

    // Truncates to two decimals and shows "0" below 1: 1999 -> "1.99K".
    [[nodiscard]] static std::string FormatNumber(double value);
    // Rounds to two decimals and shows amounts below 1 as they are: 999.999 -> "1000", 0.25 -> "0.25".
    [[nodiscard]] static std::string FormatNumber(const LargeNumber& value);
    // Unix time in whole seconds, 64 bits wide so that times go on past 2038; a clock beyond the
    // 64-bit range reads as the nearest end of it, one that is no number at all as 0.
    [[nodiscard]] static std::int64_t timestamp();
    // "1h 2m", "2m 5s", "9s".
    [[nodiscard]] static std::string formatDuration(std::int32_t remaining);

private:
    // The "0.##" display pattern's separator. The device locale would plug in here; the game
    // shows the C locale's "." for now. The save form never depends on it.
    static constexpr char kDecimalSeparator = '.';

    // Appends the unit of a power of a thousand to out, returns the new end.
    static char* WriteUnit(std::int64_t n, char* out);
    // Appends a whole number of hundredths in the "0.##" pattern, returns the new end.
    static char* WriteHundredths(double hundredths, char* out);
};

}  // namespace Scripts
