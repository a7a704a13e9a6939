/*
 * Holds the initialisation callback until the test releases it, and keeps each created ad.
 */
#include "FakeRewardedVideoService.h"

namespace engine {

void FakeRewardedVideoService::Initialize(std::function<void()> onComplete) {
    ++initializeCount_;
    pendingInit_ = std::move(onComplete);
}

void FakeRewardedVideoService::CompleteInitialization() {
    // Taken out first, so a callback that calls Initialize again is not wiped.
    auto callback = std::move(pendingInit_);
    pendingInit_ = nullptr;
    if (callback) callback();
}

std::shared_ptr<RewardedAd> FakeRewardedVideoService::CreateAd(const std::string& adUnitId) {
    ads_.push_back(std::make_shared<FakeRewardedAd>(adUnitId));
    return ads_.back();
}

}  // namespace engine
