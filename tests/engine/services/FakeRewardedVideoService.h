#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeRewardedAd.h"
#include "engine/services/RewardedVideoService.h"

namespace engine {

// A rewarded video service for tests: records what the game asked for and lets the test decide
// when initialisation completes and what each ad does.
class FakeRewardedVideoService final : public RewardedVideoService {
public:
    void Initialize(std::function<void()> onComplete) override;
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDeviceIds_ = std::move(ids); }
    [[nodiscard]] std::shared_ptr<RewardedAd> CreateAd(const std::string& adUnitId) override;

    // Runs the pending initialisation callback (once).
    void CompleteInitialization();

    [[nodiscard]] int initializeCount() const { return initializeCount_; }
    [[nodiscard]] const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
    [[nodiscard]] const std::vector<std::shared_ptr<FakeRewardedAd>>& ads() const { return ads_; }
    // The ad created last; the test must know one exists.
    [[nodiscard]] FakeRewardedAd& lastAd() const { return *ads_.back(); }

private:
    std::function<void()> pendingInit_;
    int initializeCount_ = 0;
    std::vector<std::string> testDeviceIds_;
    std::vector<std::shared_ptr<FakeRewardedAd>> ads_;
};

}  // namespace engine
