#pragma once
#include "engine/Component.h"

namespace engine {
class AnalyticsService;
class AttributionService;
}  // namespace engine

namespace Scripts::Data {
class FightManager;
}

namespace Scripts::Controller {

// Reports the player's progress: the tutorial's completion (to analytics and attribution), every
// dock bought and every fight won (to analytics).
class TrackingController : public engine::Component {
public:
    Data::FightManager* fightManager = nullptr;

    // The platform's services (not owned); null sends nothing there.
    static void InstallServices(engine::AnalyticsService* analytics, engine::AttributionService* attribution);
    [[nodiscard]] static engine::AnalyticsService* analytics();

    void OnTutorial();
    // Answers a dock the player buys now, never the docks a load marks bought again.
    void OnPortPurchased();
    // Answers a won fight after the campaign has moved on, so the score is the fight now open:
    // the won fight's Id + 1 on a first win, the campaign's progress when an older fight is won
    // again.
    void OnFightDone();
};

}  // namespace Scripts::Controller
