#pragma once
#include <cstdint>
#include <limits>

namespace Scripts::Controller {

// The latest wall-clock time the game has seen, which the save keeps as "lastTimestamp", and
// the highest time it has ever seen ("highestTimestamp").
//
// Neither moves backwards: a clock set back, then put right again, would otherwise pay the same
// hours away twice. Time away never counts from a moment earlier than the highest time seen, so
// a return after such a round trip pays only the time since then. The one exception is a clock
// that lies more than two days behind the highest time: that clock was wrong (ahead) and has
// been corrected, and waiting for it to pass the wrong date would stop offline earnings until
// then. The return that finds it pays nothing, and time away counts from the corrected clock
// (lastTimestamp) until it comes back within two days of the highest time.
class LastSeen {
public:
    // Two days: further ahead than any time zone or daylight-saving slip can put a clock.
    static constexpr std::int64_t MAX_AHEAD = 2 * 24 * 3600;

    // Where the time away starts for a saved time read at now: the saved time, or now when the
    // saved time is more than MAX_AHEAD ahead.
    [[nodiscard]] static std::int64_t AwayStart(std::int64_t saved, std::int64_t now);
    // The same with the highest time seen: never earlier than it while now is within MAX_AHEAD
    // of it or past it.
    [[nodiscard]] static std::int64_t AwayStart(std::int64_t saved, std::int64_t highest, std::int64_t now);
    // After a load: the loaded start of the time away, the highest time seen and now are all seen.
    void Restore(std::int64_t awayStart, std::int64_t highest, std::int64_t now);
    // The time a save writes: the latest seen, now included.
    [[nodiscard]] std::int64_t Stamp(std::int64_t now);
    // The highest time seen, now included (what a save writes beside Stamp).
    [[nodiscard]] std::int64_t Highest(std::int64_t now);

private:
    std::int64_t latest_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t highest_ = std::numeric_limits<std::int64_t>::min();
};

}  // namespace Scripts::Controller
