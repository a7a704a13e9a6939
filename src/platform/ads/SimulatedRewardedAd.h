/*
 * Holds the state of one ad, namely its request, its loaded flag and the game's four handlers, and
 * leaves the timing to the service. Load and Show hand the ad to the service, which answers
 * through FinishLoad, FireEarned and FireClosed. A successful load is good for one Show, which
 * clears the flag before playing. An ad must be owned by a shared_ptr, because those methods call
 * shared_from_this.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/services/RewardedAd.h"

namespace platform {

class SimulatedRewardedVideo;

// One ad of the simulated network; its service decides when it loads and how its video ends.
class SimulatedRewardedAd final : public engine::RewardedAd,
                                  public std::enable_shared_from_this<SimulatedRewardedAd> {
public:
    SimulatedRewardedAd(SimulatedRewardedVideo& service, std::string adUnitId)
        : service_(&service), adUnitId_(std::move(adUnitId)) {}

    void OnLoaded(std::function<void()> handler) override { loaded_ = std::move(handler); }
    void OnUserEarnedReward(std::function<void(const engine::AdReward&)> handler) override {
        earned_ = std::move(handler);
    }
    void OnClosed(std::function<void()> handler) override { closed_ = std::move(handler); }
    void OnFailedToLoad(std::function<void(const std::string&)> handler) override {
        failed_ = std::move(handler);
    }

    void Load(const engine::AdRequest& request) override;
    [[nodiscard]] bool IsLoaded() const override { return isLoaded_; }
    void Show() override;

    // Called by the service.
    void FinishLoad(bool ok);
    void FireEarned();
    void FireClosed();
    // The service's destructor calls this on ads the game still holds; with the pointer null, Load
    // starts nothing and Show returns early.
    void Detach() { service_ = nullptr; }

    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] const engine::AdRequest& request() const { return request_; }

private:
    SimulatedRewardedVideo* service_;
    std::string adUnitId_;
    engine::AdRequest request_;
    bool isLoaded_ = false;
    std::function<void()> loaded_;
    std::function<void(const engine::AdReward&)> earned_;
    std::function<void()> closed_;
    std::function<void(const std::string&)> failed_;
};

}  // namespace platform
