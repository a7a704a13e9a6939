/*
 * Counts watched videos and passes both bar counters to and from the save as a map by name, with
 * one range test behind both the check of a save and its loading.
 */
#include "bonus/VideoController.h"

#include <limits>
#include <stdexcept>

#include "core/GameEvent.h"

namespace Scripts::Controller {
namespace {

// A counter outside 0 .. max is no count the game could have written.
std::int32_t Counter(const std::map<std::string, std::int64_t>& data, const char* key, std::int32_t current,
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) {
    auto it = data.find(key);
    // A key absent from the save is no error: the counter keeps the value passed in.
    if (it == data.end()) return current;
    // Tested in 64 bits before the cast, which would turn 4294967297 into a plausible 1.
    if (it->second < 0 || it->second > max)
        throw std::invalid_argument(std::string("videoController.") + key + " is " + std::to_string(it->second) +
                                    ", not a count from 0 to " + std::to_string(max));
    return static_cast<std::int32_t>(it->second);
}

}  // namespace

void VideoController::OnVideoDone() {
    ++videoCount_;
    // Raised after the increment, so listeners read the new count.
    if (adCounted) adCounted->Rais();
}

std::map<std::string, std::int64_t> VideoController::Save() const {
    return {{"videoCount", videoCount_}, {"premiumRewarded", premiumRewarded_}};
}

void VideoController::CheckSaved(const std::map<std::string, std::int64_t>& data) {
    (void)Counter(data, "videoCount", 0);
    (void)Counter(data, "premiumRewarded", 0, MAX_PREMIUM_COUNT);
}

void VideoController::Load(const std::map<std::string, std::int64_t>& data) {
    const std::int32_t count = Counter(data, "videoCount", videoCount_);
    // The bar pays its premium MAX_PREMIUM_COUNT times a game, and counts each.
    const std::int32_t rewarded = Counter(data, "premiumRewarded", premiumRewarded_, MAX_PREMIUM_COUNT);
    // Assigned only once both reads have passed: a throw from the second leaves both counters as
    // they were.
    videoCount_ = count;
    premiumRewarded_ = rewarded;
}

}  // namespace Scripts::Controller
