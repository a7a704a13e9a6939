#include "platform/ads/SimulatedRewardedAd.h"

#include "platform/ads/SimulatedRewardedVideo.h"

namespace platform {

void SimulatedRewardedAd::Load(const engine::AdRequest& request) {
    request_ = request;
    isLoaded_ = false;
    if (service_) service_->StartLoad(shared_from_this());
}

void SimulatedRewardedAd::Show() {
    // Like the real network: an ad that has not loaded (or was shown already) shows nothing.
    if (!isLoaded_ || !service_) return;
    isLoaded_ = false;
    service_->Play(shared_from_this());
}

void SimulatedRewardedAd::FinishLoad(bool ok) {
    auto keep = shared_from_this();  // a handler may drop the game's handle to us
    isLoaded_ = ok;
    if (ok && loaded_) {
        auto handler = loaded_;
        handler();
    } else if (!ok && failed_) {
        auto handler = failed_;
        handler("simulated network: no fill");
    }
}

void SimulatedRewardedAd::FireEarned() {
    auto keep = shared_from_this();
    if (auto handler = earned_) handler(engine::AdReward{"reward", 1});
}

void SimulatedRewardedAd::FireClosed() {
    auto keep = shared_from_this();
    if (auto handler = closed_) handler();
}

}  // namespace platform
