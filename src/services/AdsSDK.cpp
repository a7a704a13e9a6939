/*
 * Links the ad service to the game's events. Awake creates the rewarded video; Start initializes
 * the service, whose answer triggers the first load. Ad callbacks only set atomic flags, and
 * Update turns a set flag into one event.
 */
#include "services/AdsSDK.h"

#include "core/GameEvent.h"
#include "engine/Log.h"
#include "engine/services/RewardedVideoService.h"
#include "services/RewardedVideo.h"

namespace Scripts::Ads {
namespace {
engine::RewardedVideoService* installedService = nullptr;

// Consumes one edge trigger; true when it was set.
bool Consume(std::atomic<bool>& flag) {
    // Reads and clears in one step, so a set from another thread cannot slip in between and be
    // lost. Two sets before one Update still raise a single event.
    return flag.exchange(false);
}

void Raise(Objects::GameEvent* event) {
    if (event) event->Rais();
}
}  // namespace

AdsSDK::AdsSDK() = default;
AdsSDK::~AdsSDK() = default;

void AdsSDK::InstallService(engine::RewardedVideoService* service) {
    installedService = service;
}

engine::RewardedVideoService* AdsSDK::service() {
    return installedService;
}

void AdsSDK::Awake() {
    rewardedVideo_ = std::make_unique<RewardedVideo>(*this, kRewardedAdUnitId);
}

void AdsSDK::Start() {
    if (!service()) {
        engine::Log::Warning("[AdsSDK] no rewarded video service installed; no ad will load");
        return;
    }
    // The answer may arrive after this object is destroyed; the token has then expired and the
    // callback does nothing.
    std::weak_ptr<int> alive = alive_;
    service()->Initialize([this, alive] {
        if (!alive.expired()) OnInitialized();
    });
}

void AdsSDK::OnInitialized() {
    service()->SetTestDeviceIds({kTestDeviceId});
    rewardedVideo_->load();
}

void AdsSDK::Update() {
    // Done before closed: rewards that stop listening on the close still get paid.
    if (Consume(rewardedVideoPlayed)) Raise(rewardedAdDone);
    if (Consume(rewardedVideoClosed)) Raise(rewardedAdClosed);
    if (Consume(rewardedVideoLoaded)) Raise(rewardedAdLoaded);
}

bool AdsSDK::VideoLoaded() const {
    return rewardedVideo_ && rewardedVideo_->isLoaded();
}

void AdsSDK::playRewardedVideo() {
    if (rewardedVideo_) rewardedVideo_->show();
}

}  // namespace Scripts::Ads
