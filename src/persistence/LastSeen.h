#pragma once
#include <cstdint>
#include <limits>

namespace Scripts::Controller {

// The latest wall-clock time the game has seen, which the save keeps as "lastTimestamp".
//
// It never moves backwards: a clock set back, then put right again, would otherwise pay the same
// hours away twice. A saved time far ahead of now came from a clock that was wrong and has been
// corrected; it pays nothing and is dropped, so offline earnings do not stop until that date.
class LastSeen {
public:
    // Two days: further ahead than any time zone or daylight-saving slip can put a clock.
    static constexpr std::int64_t MAX_AHEAD = 2 * 24 * 3600;

    // Where the time away starts for a saved time read at now: the saved time, or now when the
    // saved time is more than MAX_AHEAD ahead.
    [[nodiscard]] static std::int64_t AwayStart(std::int64_t saved, std::int64_t now);
    // After a load: the loaded start of the time away and now are both seen.
    void Restore(std::int64_t awayStart, std::int64_t now);
    // The time a save writes: the latest seen, now included.
    [[nodiscard]] std::int64_t Stamp(std::int64_t now);

private:
    std::int64_t latest_ = std::numeric_limits<std::int64_t>::min();
};

}  // namespace Scripts::Controller
