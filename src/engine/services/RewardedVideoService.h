#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RewardedAd.h"

namespace engine {

// A rewarded video advertising service, as the platform offers it. The desktop build plugs in a
// simulated one, tests a fake with controllable outcomes.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    // Starts the service; onComplete runs once it is ready to load ads.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Requests from these devices are served test ads.
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    // A new, not yet loaded ad for an ad unit.
    [[nodiscard]] virtual std::shared_ptr<RewardedAd> CreateAd(const std::string& adUnitId) = 0;
};

}  // namespace engine
