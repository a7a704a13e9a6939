/*
 * Picks the moment from which time away counts, and tracks the latest and highest times seen.
 * Restore sets both; Stamp and Highest then only raise them.
 */
#include "persistence/LastSeen.h"

#include <algorithm>

namespace Scripts::Controller {

std::int64_t LastSeen::AwayStart(std::int64_t saved, std::int64_t now) {
    std::int64_t ahead = 0;
    // A difference past the 64-bit range is a saved time absurdly far ahead (or behind).
    if (__builtin_sub_overflow(saved, now, &ahead)) return saved > now ? now : saved;
    return ahead > MAX_AHEAD ? now : saved;
}

std::int64_t LastSeen::AwayStart(std::int64_t saved, std::int64_t highest, std::int64_t now) {
    std::int64_t behind = 0;
    // A clock three days (259200 s) behind exceeds MAX_AHEAD, so highest is ignored; one day
    // behind, highest still counts and the start may lie after now.
    const bool corrected = __builtin_sub_overflow(highest, now, &behind) ? highest > now : behind > MAX_AHEAD;
    if (corrected) return AwayStart(saved, now);
    return std::max(AwayStart(saved, now), highest);
}

void LastSeen::Restore(std::int64_t awayStart, std::int64_t highest, std::int64_t now) {
    latest_ = std::max(awayStart, now);
    highest_ = std::max(highest, latest_);
}

std::int64_t LastSeen::Stamp(std::int64_t now) {
    latest_ = std::max(latest_, now);
    highest_ = std::max(highest_, latest_);
    return latest_;
}

std::int64_t LastSeen::Highest(std::int64_t now) {
    (void)Stamp(now);
    return highest_;
}

}  // namespace Scripts::Controller
