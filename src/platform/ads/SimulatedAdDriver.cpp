#include "platform/ads/SimulatedAdDriver.h"

#include "engine/Time.h"
#include "platform/ads/SimulatedRewardedVideo.h"

namespace platform {

void SimulatedAdDriver::Update() {
    // Real time: the game's time scale is 0 while a video plays.
    if (service) service->Tick(engine::Time::Current().unscaledDeltaTime());
}

}  // namespace platform
