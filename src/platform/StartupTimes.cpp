#include "platform/StartupTimes.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// Milliseconds on the boot clock at which this process was started (from /proc, in clock
// ticks); the time from exec to main is part of what a player waits for.
double ProcessStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

double BootMs() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

void StartupTimes::Mark(std::string_view what) {
    static const bool on = std::getenv("BRONTAVO_STARTUP_TIMES") != nullptr;
    if (!on) return;
    static const double start = ProcessStartMs();
    static double last = start;
    const double now = BootMs();
    // The wall clock too, to the nanosecond: a script timing the launch from outside (the process
    // start above is known to a hundredth of a second only) reads it.
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::fprintf(stderr, "startup: %7.1f ms (+%6.1f) %.*s @%ld.%09ld\n", now - start, now - last,
                 static_cast<int>(what.size()), what.data(), static_cast<long>(wall.tv_sec), wall.tv_nsec);
    last = now;
}

}  // namespace platform
