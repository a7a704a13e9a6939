#include "persistence/WelcomeBack.h"

#include "core/DoubleValue.h"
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

}  // namespace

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

void WelcomeBack::Show() {
    CheckAdButton();
    creditsIdleDouble->Load(creditsIdle->value());
    // The base amount is paid at once: closing the screen leaves nothing pending.
    credits->update(creditsIdle->value());
    creditsIdle->update(-creditsIdle->value());
    const std::string amount = Utils::FormatNumber(creditsIdleDouble->value());
    txtCredits->text()->SetText(TextFormat::Fill(txtCredits->originalText(), amount));
    Open();
}

void WelcomeBack::OnVideoPlayed() {
    credits->update(creditsIdleDouble->value());
    creditsIdleDouble->update(-creditsIdleDouble->value());
    if (particleCredits) particleCredits->Play();
    Hide();
}

void WelcomeBack::Hide() { Close(); }

}  // namespace Scripts::Screens::Overlay
