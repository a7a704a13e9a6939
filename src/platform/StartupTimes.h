#pragma once
#include <string_view>

namespace platform {

// Where the time from process start to the first frame goes: with BRONTAVO_STARTUP_TIMES set,
// each mark prints the milliseconds since the process started (and since the mark before) on
// stderr. Without it a mark costs one branch.
class StartupTimes {
public:
    static void Mark(std::string_view what);
};

}  // namespace platform
