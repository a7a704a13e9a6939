#include "platform/ads/SimulatedRewardedVideo.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "platform/ads/SimulatedAdDriver.h"
#include "platform/ads/SimulatedAdPlayer.h"
#include "platform/ads/SimulatedRewardedAd.h"

namespace platform {
namespace {
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
}  // namespace

SimulatedRewardedVideo::SimulatedRewardedVideo(Config config) : config_(config) {}

SimulatedRewardedVideo::~SimulatedRewardedVideo() {
    // Ads and the driver hold plain pointers to this service, so both are cleared here. driver_ is
    // tested first because driverComponent_ dangles once its object has gone.
    for (auto& weak : created_)
        if (auto ad = weak.lock()) ad->Detach();
    if (!driver_.expired() && driverComponent_) driverComponent_->service = nullptr;
}

void SimulatedRewardedVideo::Initialize(std::function<void()> onComplete) {
    EnsureDriver();
    if (onComplete) onComplete();
}

std::shared_ptr<engine::RewardedAd> SimulatedRewardedVideo::CreateAd(const std::string& adUnitId) {
    std::erase_if(created_, [](const auto& weak) { return weak.expired(); });
    auto ad = std::make_shared<SimulatedRewardedAd>(*this, adUnitId);
    created_.push_back(ad);
    return ad;
}

void SimulatedRewardedVideo::StartLoad(const std::shared_ptr<SimulatedRewardedAd>& ad) {
    EnsureDriver();
    ++loadRequests_;
    // The list holds the ad weakly, so a pending load does not keep a dropped ad alive. The delay
    // is copied now, while config_.fail is read only when the load comes due.
    loads_.push_back({ad, config_.loadDelaySeconds});
}

void SimulatedRewardedVideo::EnsureDriver() {
    if (!driver_.expired()) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    engine::GameObject& object = scene->CreateObject(kDriverName);
    driverComponent_ = &object.AddComponent<SimulatedAdDriver>();
    driverComponent_->service = this;
    driver_ = object.lifetime();
}

void SimulatedRewardedVideo::Tick(double seconds) {
    TickLoads(seconds);
    TickVideo(seconds);
}

void SimulatedRewardedVideo::TickLoads(double seconds) {
    std::vector<std::shared_ptr<SimulatedRewardedAd>> due;
    for (auto& load : loads_) {
        load.remaining -= seconds;
        if (load.remaining <= 0)
            if (auto ad = load.ad.lock()) due.push_back(std::move(ad));
    }
    std::erase_if(loads_, [](const PendingLoad& l) { return l.remaining <= 0 || l.ad.expired(); });
    // Handlers run after the list is settled: they may start new loads. A capped network answers
    // as it does without a fill; the game asks again later, by its own retry.
    for (auto& ad : due) ad->FinishLoad(!config_.fail && !Capped());
}

bool SimulatedRewardedVideo::Capped() const {
    if (!config_.cap) return false;
    const double now = engine::WallClock::Current().NowSeconds();
    // A clock set back makes every show "in the future": those stay counted until it passes them.
    while (!shown_.empty() && shown_.front() <= now - kDay) shown_.pop_front();
    const auto lastHour =
        std::count_if(shown_.begin(), shown_.end(), [&](double at) { return at > now - kHour; });
    return lastHour >= config_.cap->perHour || static_cast<int>(shown_.size()) >= config_.cap->perDay;
}

bool SimulatedRewardedVideo::playing() const {
    return showing_ != nullptr;
}

double SimulatedRewardedVideo::remainingSeconds() const {
    // Clamped because the video stays up after its end: at 5.4 s of a 5 s video this gives 0, not
    // -0.4.
    return playing() ? std::max(0.0, config_.videoSeconds - elapsed_) : 0.0;
}

void SimulatedRewardedVideo::Play(const std::shared_ptr<SimulatedRewardedAd>& ad) {
    engine::Scene* scene = engine::Scene::Current();
    if (showing_ || !scene) return;
    EnsureDriver();
    showing_ = ad;
    elapsed_ = 0;
    shown_.push_back(engine::WallClock::Current().NowSeconds());
    scene_ = scene;
    player_ = std::make_unique<SimulatedAdPlayer>(*scene, [this] { CloseVideo(); });
    player_->ShowRemaining(config_.videoSeconds);
    engine::Log::Info("[SimulatedAds] video started");
    // A phone sends the game to the background for the video and the game stands still.
    scene->SendPause(true);
    pausedTimeScale_ = scene->time().timeScale();
    scene->time().SetTimeScale(0);
}

void SimulatedRewardedVideo::TickVideo(double seconds) {
    if (!showing_) return;
    if (!player_ || !player_->alive()) {
        // The scene went away under the video (a restart): nothing is left to resume.
        showing_.reset();
        player_.reset();
        return;
    }
    elapsed_ += seconds;
    player_->ShowRemaining(remainingSeconds());
    player_->KeepOnTop();
    // With the default 5 s video this closes it at 6 s if nobody pressed the button.
    if (elapsed_ >= config_.videoSeconds + kAutoCloseSeconds) Finish();
}

void SimulatedRewardedVideo::CloseVideo() {
    if (showing_) Finish();
}

void SimulatedRewardedVideo::Finish() {
    // For a 5 s video, closing at 4.9 s pays nothing and closing at 5.2 s pays the reward.
    const bool watched = elapsed_ >= config_.videoSeconds;
    // The showing state is cleared before the handlers run, so playing() is already false inside
    // them; the local pointer keeps the ad alive until the end.
    auto ad = std::move(showing_);
    showing_.reset();
    // Must be read before the player is reset, since alive() is what tells whether scene_ may
    // still be used.
    engine::Scene* scene = player_ && player_->alive() ? scene_ : nullptr;
    player_.reset();
    engine::Log::Info(watched ? "[SimulatedAds] video watched" : "[SimulatedAds] video closed early");
    if (scene) scene->time().SetTimeScale(pausedTimeScale_);
    // Reward and close arrive together, before the resume, as on a phone.
    if (watched) ad->FireEarned();
    ad->FireClosed();
    if (scene) scene->SendPause(false);
}

}  // namespace platform
