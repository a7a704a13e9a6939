#pragma once
#include <memory>

#include "engine/services/LocaleData.h"
#include "engine/services/NotificationService.h"

namespace platform {

// The services the desktop and the browser each provide their own way. Every build compiles one
// implementation: src/platform/desktop/ (ICU, libnotify) or src/platform/web/ (the page's Intl
// and Notification API).

// The locale data the store's prices take their currency symbols from.
std::unique_ptr<engine::LocaleData> MakeLocaleData();
// Reminders shown by the system while the game runs (in the background).
std::unique_ptr<engine::NotificationService> MakeSystemNotifications();

}  // namespace platform
