#pragma once
#include <memory>
#include <string>

namespace engine {
class RewardedAd;
}

namespace Scripts::Ads {

class AdsSDK;

// The current rewarded ad of the service. Its handlers only set the owner's flags (and request
// the next ad or schedule a retry), so every game reaction happens in the frame loop.
class RewardedVideo {
public:
    static constexpr float kRetrySeconds = 30;

    RewardedVideo(AdsSDK& adsSDK, std::string adUnitId);
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    void load();
    [[nodiscard]] bool isLoaded() const;
    // Raises rewardedAdStart, then asks the service to show the ad. Callers check isLoaded first.
    void show();

    [[nodiscard]] const std::string& unitId() const { return adUnitId; }
    [[nodiscard]] engine::RewardedAd* ad() const { return _ad.get(); }

private:
    std::shared_ptr<engine::RewardedAd> CreateAndLoad();
    void reload();
    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleFailedToLoad();

    std::shared_ptr<engine::RewardedAd> _ad;
    std::string adUnitId;
    AdsSDK& adsSDK;
    // Handlers hold a weak copy: the service may outlive this scene's ads.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Scripts::Ads
