#pragma once
#include <string>

#include "platform/crash/CrashReport.h"

namespace engine {
class Scene;
}

namespace platform {

// The screen over a game that stopped on an error: what happened to the player's progress and
// where the crash report is. The game's frames no longer run under it; the window only draws.
class CrashScreen {
public:
    // The line the headless runner and standard error give: the error and where its report is.
    [[nodiscard]] static std::string Summary(const CrashReport::Written& report);
    // Fills and shows the layout's CrashScreen; false when the scene has none (another asset
    // folder), then the summary on standard error is all the player gets.
    static bool Show(engine::Scene& scene, const CrashReport::Written& report, bool window);
};

}  // namespace platform
