#pragma once
#include "engine/Component.h"

namespace platform {

class SimulatedRewardedVideo;

// Gives the simulated ad service the scene's frame time. Lives on an empty object the service
// places in the scene; it draws nothing.
class SimulatedAdDriver : public engine::Component {
public:
    SimulatedRewardedVideo* service = nullptr;  // cleared when the service goes first

    void Update() override;
};

}  // namespace platform
