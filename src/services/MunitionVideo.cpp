#include "services/MunitionVideo.h"

#include "core/DoubleValue.h"
#include "core/Utils.h"
#include "data/Building.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/OverlayScreen.h"
#include "screens/VideoMunition.h"
#include "services/AdsSDK.h"
#include "services/RewardedVideo.h"

namespace Scripts::Bonus {
namespace {
Ads::RewardedVideo* Video() {
    Ads::AdsSDK* ads = Ads::AdsSDK::Instance();
    return ads ? ads->rewardedVideo() : nullptr;
}
}  // namespace

void MunitionVideo::Awake() {
    SetNextVideo();
    if (tab) tab->AddListener([this] { StartVideo(); });
    if (building) building->AddListener([this] { StartVideo(); });
}

bool MunitionVideo::FightBuildingOwned() const {
    return fightBuilding && fightBuilding->owned();
}

bool MunitionVideo::offerShown() const {
    return tab && tab->gameObject().activeSelf();
}

void MunitionVideo::OnGameTick() {
    const std::int64_t now = Utils::timestamp();
    // Without the building the cooldown keeps restarting, so the first offer comes a full
    // cooldown after the building is bought at the earliest.
    if (now > nextVideo && !FightBuildingOwned()) SetNextVideo();
    const bool shown = offerShown();
    const Ads::RewardedVideo* video = Video();
    const bool loaded = video && video->isLoaded();
    const bool low = munition && munition->value() < LargeNumber(kLowMunition);
    SetShown(now > nextVideo && (loaded || shown) && (low || shown));
}

void MunitionVideo::SetShown(bool shown) {
    if (tab) tab->gameObject().SetActive(shown);
    if (building && building->gameObject().parent()) building->gameObject().parent()->SetActive(shown);
}

void MunitionVideo::StartVideo() {
    // The offer outlives the ad it was shown for; with no ad ready a tap waits for the next one
    // rather than marking a video as ours that never plays.
    Ads::RewardedVideo* video = Video();
    if (!video || !video->isLoaded()) return;
    playing = true;
    video->show();
}

void MunitionVideo::OnVideoDone() {
    if (!playing) return;
    SetNextVideo();
    if (munition) munition->update(addMunition);
    auto* overlays = Screens::Overlay::OverlayScreen::Instance();
    if (overlays && overlays->videoMunition) overlays->videoMunition->Show(addMunition);
}

void MunitionVideo::SetNextVideo() {
    nextVideo = Utils::timestamp() + duration;
    OnGameTick();
}

}  // namespace Scripts::Bonus
