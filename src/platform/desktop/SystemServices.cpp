/*
 * Builds the desktop's locale data from ICU and its notification service, which gets two
 * callbacks: one shows through libnotify, the other reads the system clock cut to whole seconds.
 */
#include "platform/SystemServices.h"

#include "engine/WallClock.h"
#include "platform/IcuLocaleData.h"
#include "platform/notifications/DesktopNotifications.h"

namespace platform {

std::unique_ptr<engine::LocaleData> MakeLocaleData() { return std::make_unique<IcuLocaleData>(); }

std::unique_ptr<engine::NotificationService> MakeSystemNotifications() {
    return std::make_unique<DesktopNotifications>(
        [](const engine::LocalNotification& n) { ShowWithLibnotify(n); },
        [] { return static_cast<std::int64_t>(engine::SystemWallClock().NowSeconds()); });
}

}  // namespace platform
