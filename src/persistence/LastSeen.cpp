#include "persistence/LastSeen.h"

#include <algorithm>

namespace Scripts::Controller {

std::int64_t LastSeen::AwayStart(std::int64_t saved, std::int64_t now) {
    std::int64_t ahead = 0;
    // A difference past the 64-bit range is a saved time absurdly far ahead (or behind).
    if (__builtin_sub_overflow(saved, now, &ahead)) return saved > now ? now : saved;
    return ahead > MAX_AHEAD ? now : saved;
}

void LastSeen::Restore(std::int64_t awayStart, std::int64_t now) {
    latest_ = std::max(awayStart, now);
}

std::int64_t LastSeen::Stamp(std::int64_t now) {
    latest_ = std::max(latest_, now);
    return latest_;
}

}  // namespace Scripts::Controller
