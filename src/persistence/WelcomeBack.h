#pragma once
#include "screens/OverlayBase.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace Scripts::Objects {
class DoubleValue;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// The welcome-back screen: pays the offline earnings as it opens and offers them once more for a
// rewarded video.
class WelcomeBack : public OverlayBase {
public:
    engine::Button* adButton = nullptr;
    engine::Button* tapToClose = nullptr;
    Objects::DoubleValue* credits = nullptr;
    Objects::DoubleValue* creditsIdle = nullptr;
    // What a video would add; holds the last offer until it is watched or the next one comes.
    Objects::DoubleValue* creditsIdleDouble = nullptr;
    Ui::OriginalText* txtCredits = nullptr;
    engine::ParticleSystem* particleCredits = nullptr;

    WelcomeBack() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;

    void CheckAdButton();
    void PlayAd();
    void Show();
    void Hide();
    void OnVideoPlayed();
};

}  // namespace Scripts::Screens::Overlay
