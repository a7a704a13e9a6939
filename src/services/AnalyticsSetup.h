#pragma once
#include "engine/Component.h"

namespace Scripts::SDK {

// Starts the analytics service on the first frame.
class AnalyticsSetup : public engine::Component {
public:
    void Start() override;
};

}  // namespace Scripts::SDK
