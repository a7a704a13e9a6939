#pragma once
#include "core/Latest.h"

namespace Scripts::Ads {

// The rewarded video as the screens and rewards below the services see it: whether one is ready,
// and showing it. AdsSDK implements it; what a finished video pays is decided by whoever listens
// to rewardedAdDone.
class RewardedVideoOffer : public Latest<RewardedVideoOffer> {
public:
    [[nodiscard]] virtual bool VideoLoaded() const = 0;
    // Callers check VideoLoaded first, as they would before showing the ad itself.
    virtual void ShowVideo() = 0;

    // Whether the game's ads have a video ready; false while the game has no ads.
    [[nodiscard]] static bool Ready() {
        const RewardedVideoOffer* ads = Current();
        return ads && ads->VideoLoaded();
    }
    // Shows the ready video, if there is one.
    static void PlayIfReady() {
        if (Ready()) Current()->ShowVideo();
    }

protected:
    ~RewardedVideoOffer() = default;
};

}  // namespace Scripts::Ads
