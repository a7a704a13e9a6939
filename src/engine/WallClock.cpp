/*
 * Hands out one process-wide clock through a plain pointer, which must outlive its installation;
 * while it is null, the static system clock answers.
 */
#include "engine/WallClock.h"

#include <chrono>

namespace engine {
namespace {
SystemWallClock systemClock;
WallClock* installed = nullptr;
}  // namespace

double SystemWallClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

WallClock& WallClock::Current() { return installed ? *installed : systemClock; }

void WallClock::Install(WallClock* clock) { installed = clock; }

}  // namespace engine
