#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "core/Singleton.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Controller {

// Counts every rewarded video watched to the end; each six of them let the player collect
// premium from the video bar, three times a game at most.
class VideoController : public Singleton<VideoController> {
public:
    static constexpr const char* kClassName = "Scripts.Controller.VideoController";
    static constexpr std::int32_t MIN_VIDEO = 6;
    static constexpr std::int32_t MAX_PREMIUM_COUNT = 3;
    static constexpr std::int32_t PREMIUM = 30;

    Objects::GameEvent* adCounted = nullptr;

    [[nodiscard]] std::int32_t videoCount() const { return videoCount_; }
    [[nodiscard]] std::int32_t premiumRewarded() const { return premiumRewarded_; }

    void OnVideoDone();
    void OnPremiumCollected() { ++premiumRewarded_; }

    [[nodiscard]] std::map<std::string, std::int64_t> Save() const;
    // Throws when a counter is none the game could have written; a load runs it when it reads
    // the save, before anything is applied.
    static void CheckSaved(const std::map<std::string, std::int64_t>& data);
    void Load(const std::map<std::string, std::int64_t>& data);

private:
    std::int32_t videoCount_ = 0;
    std::int32_t premiumRewarded_ = 0;
};

}  // namespace Scripts::Controller
