#pragma once
#include "platform/AppOptions.h"

namespace platform {

// `brontavo --simulate HOURS --strategy NAME --report DIR`: plays the real game headless for
// HOURS of simulated time with the strategy and writes DIR/run.csv and DIR/milestones.csv.
// The run's last save is copied into DIR/save. SIGINT or SIGTERM stops it between frames with
// the report and save as far as it got, and 128 + the signal. Returns the exit status.
int RunSimulation(const AppOptions& options);

}  // namespace platform
