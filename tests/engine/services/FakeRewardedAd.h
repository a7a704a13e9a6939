/*
 * Stands in for a rewarded ad by recording requests and holding the game's handlers until the test
 * triggers an outcome. Load only stores and counts; CompleteLoad makes the ad ready, and Show then
 * uses that readiness up, so another Show does nothing until the next CompleteLoad. EarnReward and
 * Close fire their handlers whether or not the ad was shown, so the test must keep a believable
 * order. The outcome methods need the ad to be owned by a shared_ptr, because they call
 * shared_from_this.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/services/RewardedAd.h"

namespace engine {

// A rewarded ad whose outcomes a test triggers by hand.
class FakeRewardedAd final : public RewardedAd, public std::enable_shared_from_this<FakeRewardedAd> {
public:
    explicit FakeRewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    // One handler per event: setting another replaces it.
    void OnLoaded(std::function<void()> handler) override { loaded_ = std::move(handler); }
    void OnUserEarnedReward(std::function<void(const AdReward&)> handler) override {
        earned_ = std::move(handler);
    }
    void OnClosed(std::function<void()> handler) override { closed_ = std::move(handler); }
    void OnFailedToLoad(std::function<void(const std::string&)> handler) override {
        failed_ = std::move(handler);
    }

    void Load(const AdRequest& request) override;
    [[nodiscard]] bool IsLoaded() const override { return isLoaded_; }
    void Show() override;

    // Outcomes, as the network would deliver them.
    void CompleteLoad();
    void FailLoad(const std::string& error = "no fill");
    void EarnReward();
    void Close();

    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] const AdRequest& lastRequest() const { return request_; }
    [[nodiscard]] int loadCount() const { return loadCount_; }
    [[nodiscard]] int showCount() const { return showCount_; }
    [[nodiscard]] bool subscribed() const { return loaded_ && earned_ && closed_ && failed_; }

private:
    std::string adUnitId_;
    AdRequest request_;
    int loadCount_ = 0;
    int showCount_ = 0;
    bool isLoaded_ = false;
    std::function<void()> loaded_;
    std::function<void(const AdReward&)> earned_;
    std::function<void()> closed_;
    std::function<void(const std::string&)> failed_;
};

}  // namespace engine
