/*
 * Initializes the analytics service held by the tracking controller, or does nothing without one.
 */
#include "services/AnalyticsSetup.h"

#include "engine/services/AnalyticsService.h"
#include "services/TrackingController.h"

namespace Scripts::SDK {

void AnalyticsSetup::Start() {
    if (auto* analytics = Controller::TrackingController::analytics()) analytics->Initialize();
}

}  // namespace Scripts::SDK
