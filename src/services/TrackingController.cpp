/*
 * Turns game events into progress events for two optional services. The service pointers belong to
 * the whole program rather than to one component, and a report is dropped while its service is
 * null. Each handler reads the game's state at the moment of the call, so it has to run after that
 * state has changed.
 */
#include "services/TrackingController.h"

#include "data/FightManager.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "ports/PortController.h"
#include "services/TutorialController.h"

namespace Scripts::Controller {
namespace {

engine::AnalyticsService* analyticsService = nullptr;
engine::AttributionService* attributionService = nullptr;

void Complete(const char* progression, int score) {
    if (analyticsService)
        analyticsService->ProgressionEvent(engine::AnalyticsService::ProgressionStatus::Complete, progression,
                                           score);
}

}  // namespace

void TrackingController::InstallServices(engine::AnalyticsService* analytics,
                                         engine::AttributionService* attribution) {
    analyticsService = analytics;
    attributionService = attribution;
}

engine::AnalyticsService* TrackingController::analytics() {
    return analyticsService;
}

void TrackingController::OnTutorial() {
    auto* tutorial = TutorialController::Instance();
    // The handler may be called at earlier steps too; nothing is sent until the counter has passed
    // STEP_11.
    if (!tutorial || tutorial->currentStep <= TutorialController::STEP_11) return;
    if (attributionService) attributionService->InAppEvent("af_tutorial_completion", {{"af_success", "1"}});
    Complete("tutorial", 1);
}

void TrackingController::OnPortPurchased() {
    // The score is the total count at this moment, not a number of the dock just bought.
    if (auto* ports = PortController::Instance()) Complete("port", ports->PurchasedCount());
}

void TrackingController::OnFightDone() {
    if (fightManager) Complete("fight", fightManager->getCurrent());
}

}  // namespace Scripts::Controller
