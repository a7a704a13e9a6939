/*
 * Keeps a rewarded ad in hand: load creates one, show plays it, and closing it requests the next.
 * A failed load is retried after a delay. The service's callbacks report through flags on the
 * AdsSDK, whose Update raises the events.
 */
#include "services/RewardedVideo.h"

#include "core/GameEvent.h"
#include "engine/services/RewardedVideoService.h"
#include "services/AdsSDK.h"

namespace Scripts::Ads {

RewardedVideo::RewardedVideo(AdsSDK& owner, std::string unit) : adUnitId(std::move(unit)), adsSDK(owner) {}

RewardedVideo::~RewardedVideo() = default;

void RewardedVideo::load() {
    _ad = CreateAndLoad();
}

bool RewardedVideo::isLoaded() const {
    return _ad && _ad->IsLoaded();
}

void RewardedVideo::show() {
    // Raised before the ad is shown, so listeners run first.
    if (adsSDK.rewardedAdStart) adsSDK.rewardedAdStart->Rais();
    if (_ad) _ad->Show();
}

std::shared_ptr<engine::RewardedAd> RewardedVideo::CreateAndLoad() {
    engine::RewardedVideoService* service = AdsSDK::service();
    if (!service) return nullptr;
    auto ad = service->CreateAd(adUnitId);
    std::weak_ptr<int> alive = alive_;
    // Handlers are attached before Load, so even an immediate answer is caught. Each checks the
    // token first and does nothing once this object is gone.
    ad->OnLoaded([this, alive] {
        if (!alive.expired()) HandleRewardedAdLoaded();
    });
    // The reward's own contents are ignored; only the fact that it was earned counts.
    ad->OnUserEarnedReward([this, alive](const engine::AdReward&) {
        if (!alive.expired()) HandleUserEarnedReward();
    });
    ad->OnClosed([this, alive] {
        if (!alive.expired()) HandleRewardedAdClosed();
    });
    ad->OnFailedToLoad([this, alive](const std::string&) {
        if (!alive.expired()) HandleFailedToLoad();
    });
    engine::AdRequest request;
    request.extras["npa"] = "1";  // non-personalised ads only
    ad->Load(request);
    return ad;
}

void RewardedVideo::reload() {
    std::weak_ptr<int> alive = alive_;
    // The wait keeps repeated failures from becoming a tight loop of requests.
    adsSDK.StartRoutine(kRetrySeconds, [this, alive] {
        if (!alive.expired()) load();
    });
}

void RewardedVideo::HandleRewardedAdLoaded() {
    adsSDK.rewardedVideoLoaded = true;
}

void RewardedVideo::HandleUserEarnedReward() {
    adsSDK.rewardedVideoPlayed = true;
}

void RewardedVideo::HandleRewardedAdClosed() {
    adsSDK.rewardedVideoClosed = true;
    // Every show uses up the ad, rewarded or not: ask for the next one at once.
    _ad = CreateAndLoad();
}

void RewardedVideo::HandleFailedToLoad() {
    // No limit: without network we keep asking every 30 s, quietly.
    reload();
}

}  // namespace Scripts::Ads
