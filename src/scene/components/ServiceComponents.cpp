#include "core/GameEvent.h"
#include "engine/Layout.h"
#include "scene/Components.h"
#include "services/AdsSDK.h"
#include "services/SoundController.h"

namespace scene {
namespace {

void BindAdsSDK(Scripts::Ads::AdsSDK& c, const engine::Fields& f) {
    using Scripts::Objects::GameEvent;
    c.rewardedAdStart = &f.Asset<GameEvent>("rewardedAdStart");
    c.rewardedAdDone = &f.Asset<GameEvent>("rewardedAdDone");
    c.rewardedAdClosed = &f.Asset<GameEvent>("rewardedAdClosed");
    c.rewardedAdLoaded = &f.Asset<GameEvent>("rewardedAdLoaded");
}

}  // namespace

void RegisterServiceComponents(engine::LayoutBuilder& builder) {
    builder.Register<Scripts::Ads::AdsSDK>("AdsSDK", BindAdsSDK);
    builder.Register<Scripts::Controller::SoundController>(
        "SoundController", [](Scripts::Controller::SoundController&, const engine::Fields&) {});
}

}  // namespace scene
