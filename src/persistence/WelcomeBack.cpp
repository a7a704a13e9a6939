#include "persistence/WelcomeBack.h"

#include <algorithm>
#include <limits>

#include "core/DoubleValue.h"
#include "core/Ledger.h"
#include "core/TextFormat.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "fleet/OriginalText.h"
#include "services/AdsSDK.h"
#include "services/RewardedVideo.h"

namespace Scripts::Screens::Overlay {
namespace {

Ads::RewardedVideo* Video() {
    Ads::AdsSDK* ads = Ads::AdsSDK::Instance();
    return ads ? ads->rewardedVideo() : nullptr;
}

// formatDuration takes a 32-bit count; an absence past 68 years shows as that.
std::int32_t Clamped(std::int64_t seconds) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void WelcomeBack::ShowTimeAway(std::int64_t away, std::int64_t paid) {
    if (!txtAway) return;
    const std::string awayText = Utils::formatDuration(Clamped(away));
    const std::string paidText = Utils::formatDuration(Clamped(paid));
    // Durations of hours show whole minutes: seconds past the cap would read "away 2h 0m; earned
    // for 2h 0m", so the line waits for a difference the player can see.
    const bool capped = away > paid && awayText != paidText;
    txtAway->gameObject().SetActive(capped);
    if (capped) txtAway->text()->SetText(TextFormat::Fill(txtAway->originalText(), awayText, paidText));
}

void WelcomeBack::Awake() {
    OverlayBase::Awake();
    if (tapToClose) tapToClose->AddListener([this] { Hide(); });
    if (adButton) adButton->AddListener([this] { PlayAd(); });
    CheckAdButton();
}

void WelcomeBack::CheckAdButton() {
    Ads::RewardedVideo* video = Video();
    if (adButton) adButton->SetInteractable(video && video->isLoaded());
}

void WelcomeBack::PlayAd() {
    Ads::RewardedVideo* video = Video();
    if (video && video->isLoaded()) video->show();
}

void WelcomeBack::Show() { Show(0, 0); }

void WelcomeBack::Show(std::int64_t away, std::int64_t paid) {
    ShowTimeAway(away, paid);
    CheckAdButton();
    creditsIdleDouble->Load(creditsIdle->value());
    // The base amount is paid at once: closing the screen leaves nothing pending.
    credits->update(creditsIdle->value());
    Objects::Ledger::Book(Objects::Ledger::Entry::Offline, creditsIdle->value());
    creditsIdle->update(-creditsIdle->value());
    const std::string amount = Utils::FormatNumber(creditsIdleDouble->value());
    txtCredits->text()->SetText(TextFormat::Fill(txtCredits->originalText(), amount));
    Open();
}

void WelcomeBack::OnVideoPlayed() {
    credits->update(creditsIdleDouble->value());
    Objects::Ledger::Book(Objects::Ledger::Entry::OfflineDoubled, creditsIdleDouble->value());
    creditsIdleDouble->update(-creditsIdleDouble->value());
    if (particleCredits) particleCredits->Play();
    Hide();
}

void WelcomeBack::Hide() { Close(); }

}  // namespace Scripts::Screens::Overlay
