#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/RewardedVideoService.h"

namespace engine {
class Scene;
}

namespace platform {

class SimulatedAdDriver;
class SimulatedAdPlayer;
class SimulatedRewardedAd;

// How many videos the network shows one user, as a real ad network caps rewarded videos: past
// either limit it has no ad to load until the oldest show has left the window.
struct AdFrequencyCap {
    int perHour = 0;
    int perDay = 0;
};

// How the desktop's pretend ad network behaves; assets/Ads.json and the command line fill it.
struct SimulatedAdConfig {
    double loadDelaySeconds = 2;
    bool fail = false;  // every load fails (no network)
    double videoSeconds = 5;
    std::optional<AdFrequencyCap> cap;  // none: as many videos as the player asks for
};

// The ad network's settings in the game's assets (assets/Ads.json): the video's length and the
// frequency cap. A file that is missing or malformed throws std::runtime_error naming the file
// and the field.
SimulatedAdConfig LoadAdConfig(const std::filesystem::path& file);

// The rewarded video service of the desktop build. It behaves like a phone's: an ad loads after
// a delay (or fails), showing it pauses the application and puts a full-screen "AdPlayer" on top
// of the scene with a countdown and a close button; the reward is paid only when the video was
// watched to the end; closing resumes the application. Time is real time (the engine's unscaled
// frame time), so the game's time scale does not matter. While the video plays the game's time
// scale is 0: the game stands still, as it does on a phone.
//
// It outlives the scenes it serves (a restart keeps the service, as the phone's outlives the app).
class SimulatedRewardedVideo final : public engine::RewardedVideoService {
public:
    using Config = SimulatedAdConfig;
    // How long the finished video stays on screen before it closes by itself.
    static constexpr double kAutoCloseSeconds = 1.0;
    static constexpr const char* kPlayerName = "AdPlayer";
    static constexpr const char* kDriverName = "AdService";

    explicit SimulatedRewardedVideo(Config config = {});
    ~SimulatedRewardedVideo() override;
    SimulatedRewardedVideo(const SimulatedRewardedVideo&) = delete;
    SimulatedRewardedVideo& operator=(const SimulatedRewardedVideo&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDeviceIds_ = std::move(ids); }
    [[nodiscard]] std::shared_ptr<engine::RewardedAd> CreateAd(const std::string& adUnitId) override;

    [[nodiscard]] const Config& config() const { return config_; }
    void SetConfig(const Config& config) { config_ = config; }
    [[nodiscard]] const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
    // How many loads the game has asked for so far.
    [[nodiscard]] int loadRequests() const { return loadRequests_; }
    // Whether the frequency cap holds back the next ad now (by the wall clock).
    [[nodiscard]] bool Capped() const;

    // Advances the loading ads and the playing video by real seconds (the scene's driver calls
    // it every frame).
    void Tick(double seconds);
    [[nodiscard]] bool playing() const;
    [[nodiscard]] double remainingSeconds() const;
    // The player's close button: before the end it closes without a reward.
    void CloseVideo();

    // Used by the ads it created.
    void StartLoad(const std::shared_ptr<SimulatedRewardedAd>& ad);
    void Play(const std::shared_ptr<SimulatedRewardedAd>& ad);

private:
    struct PendingLoad {
        std::weak_ptr<SimulatedRewardedAd> ad;
        double remaining;
    };

    void EnsureDriver();
    void TickLoads(double seconds);
    void TickVideo(double seconds);
    void Finish();

    Config config_;
    std::vector<std::string> testDeviceIds_;
    std::vector<PendingLoad> loads_;
    std::vector<std::weak_ptr<SimulatedRewardedAd>> created_;
    std::weak_ptr<const void> driver_;
    SimulatedAdDriver* driverComponent_ = nullptr;
    std::shared_ptr<SimulatedRewardedAd> showing_;
    std::unique_ptr<SimulatedAdPlayer> player_;
    engine::Scene* scene_ = nullptr;  // the scene the video paused
    double elapsed_ = 0;
    // When each video of the last day began (wall-clock seconds), for the cap.
    mutable std::deque<double> shown_;
    int loadRequests_ = 0;
    float pausedTimeScale_ = 1;
};

}  // namespace platform
