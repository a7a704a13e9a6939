#pragma once
#include <cstdint>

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
    // Shown only when the time away was longer than what is paid for; its pattern has "{0}" for
    // the time away and "{1}" for the time paid. May be missing from a layout.
    Ui::OriginalText* txtAway = nullptr;
    engine::ParticleSystem* particleCredits = nullptr;

    WelcomeBack() : OverlayBase(OverlayStyles::Standard) {}

    void Awake() override;

    void CheckAdButton();
    void PlayAd();
    void Show();
    // The same, told how long the player was away and for how much of it the fleet earned: when
    // the two differ the screen says so, rather than let a long absence look fully paid.
    void Show(std::int64_t away, std::int64_t paid);
    void Hide();
    void OnVideoPlayed();

private:
    void ShowTimeAway(std::int64_t away, std::int64_t paid);
};

}  // namespace Scripts::Screens::Overlay
