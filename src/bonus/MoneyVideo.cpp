#include "bonus/MoneyVideo.h"

#include "bonus/MoneyVideoScreen.h"
#include "core/DoubleValue.h"
#include "core/Ledger.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "fleet/CreditsPerSecondUpdate.h"
#include "ports/PortController.h"

namespace Scripts::Bonus {

void MoneyVideo::Awake() {
    SetNextVideo();
    if (tab) tab->AddListener([this] { StartVideo(); });
}

int MoneyVideo::PurchasedCount() const {
    return portController ? portController->PurchasedCount() : 0;
}

bool MoneyVideo::OfferShown() const {
    return tab && tab->gameObject().activeSelf();
}

void MoneyVideo::ShowOffer(bool shown) {
    if (tab) tab->gameObject().SetActive(shown);
}

void MoneyVideo::OnGameTick() {
    const std::int64_t now = Utils::timestamp();
    // With too few docks an expired cooldown starts over. SetNextVideo calls back into this
    // method, which then finds nextVideo in the future and hides the tab.
    if (now > nextVideo && PurchasedCount() < kMinimumDocks) {
        SetNextVideo();
        return;
    }
    const bool loaded = adLoaded && adLoaded();
    // A loaded ad is needed for the tab to appear, but not for it to stay.
    ShowOffer(now > nextVideo && (loaded || OfferShown()) &&
              Ui::CreditsPerSecondUpdate::creditsPerSecond > LargeNumber::Zero());
}

void MoneyVideo::OnPortPurchased() {
    // Only the purchase that reaches the minimum skips the cooldown; one second back satisfies the
    // strict comparison in OnGameTick.
    if (PurchasedCount() == kMinimumDocks) nextVideo = Utils::timestamp() - 1;
}

void MoneyVideo::StartVideo() {
    // The offer outlives the ad it was shown for. A tap while the next ad still loads plays
    // nothing: marking that as our video would pay thirty minutes for whatever video comes next,
    // and the start it raises would tell the save that a video is running when none is.
    if (!adLoaded || !adLoaded() || !showAd) return;
    playing = true;
    showAd();
}

void MoneyVideo::OnVideoDone() {
    if (!playing) return;
    SetNextVideo();
    const LargeNumber amount =
        Ui::CreditsPerSecondUpdate::creditsPerSecond * LargeNumber(kRewardMinutes) * LargeNumber(60);
    if (credits) credits->update(amount);
    Objects::Ledger::Book(Objects::Ledger::Entry::MoneyVideo, amount);
    if (videoMoney) videoMoney->Show(amount);
}

void MoneyVideo::SetNextVideo() {
    nextVideo = Utils::timestamp() + duration;
    OnGameTick();
}

}  // namespace Scripts::Bonus
