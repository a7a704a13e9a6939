#pragma once
#include <atomic>
#include <memory>

#include "core/RewardedVideoOffer.h"
#include "core/Singleton.h"

namespace engine {
class RewardedVideoService;
}
namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Ads {

class RewardedVideo;

// Keeps one rewarded ad loaded and turns the ad service's callbacks into game events, one frame
// later at the latest and always on the main thread.
class AdsSDK : public Singleton<AdsSDK>, public RewardedVideoOffer {
public:
    static constexpr const char* kClassName = "Scripts.Ads.AdsSDK";
    // Our configuration of the ad network.
    static constexpr const char* kRewardedAdUnitId = "brontavo-rewarded-1";
    static constexpr const char* kTestDeviceId = "brontavo-test-device";

    AdsSDK();
    ~AdsSDK() override;

    Objects::GameEvent* rewardedAdStart = nullptr;
    Objects::GameEvent* rewardedAdDone = nullptr;
    Objects::GameEvent* rewardedAdClosed = nullptr;
    Objects::GameEvent* rewardedAdLoaded = nullptr;

    // Edge triggers: set by the service's callbacks (any thread), consumed by the next Update.
    std::atomic<bool> rewardedVideoPlayed{false};
    std::atomic<bool> rewardedVideoClosed{false};
    std::atomic<bool> rewardedVideoLoaded{false};

    // The ad service every AdsSDK uses; installed by the platform layer (or a test) before the
    // scene starts. Not owned. Without one no ad ever loads.
    static void InstallService(engine::RewardedVideoService* service);
    [[nodiscard]] static engine::RewardedVideoService* service();

    // Null only before creation.
    [[nodiscard]] RewardedVideo* rewardedVideo() const { return rewardedVideo_.get(); }
    void playRewardedVideo();
    [[nodiscard]] bool VideoLoaded() const override;
    void ShowVideo() override { playRewardedVideo(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnInitialized();

    std::unique_ptr<RewardedVideo> rewardedVideo_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Scripts::Ads
