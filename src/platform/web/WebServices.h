#pragma once
#include <string>

#include "engine/services/Clipboard.h"
#include "engine/services/LocaleData.h"
#include "engine/services/NotificationSchedule.h"
#include "engine/services/NotificationService.h"

namespace platform {

// The currency of the browser's regions through its Intl: each region's currency as the page's
// language writes its symbol, in one fixed order of regions (no ICU data in the page).
class WebLocaleData final : public engine::LocaleData {
public:
    [[nodiscard]] std::vector<engine::RegionCurrency> SpecificCultureRegions() const override;
};

// Reminders through the page's Notification API. The schedule lives in the game (and its save);
// a timer of the page looks at it while the page is open, hidden tabs too, and shows what fell
// due. A closed page shows nothing: the save hands the schedule to the next visit.
class WebNotifications final : public engine::NotificationService {
public:
    WebNotifications();
    ~WebNotifications() override;
    WebNotifications(const WebNotifications&) = delete;
    WebNotifications& operator=(const WebNotifications&) = delete;
    void RequestAuthorization() override;
    void Schedule(const engine::LocalNotification& notification) override;
    void Cancel(const std::string& identifier) override;
    [[nodiscard]] std::vector<engine::PendingNotification> Pending() const override;
    void Restore(const engine::PendingNotification& pending) override;
    // Shows everything due by now (the page's timer calls it).
    void ShowDue();

private:
    engine::NotificationSchedule schedule_;
};

// The browser's clipboard. Writing goes straight to it. Reading is asynchronous in a browser and
// needs the player's permission, so the game gets the text the page read last: at every tap
// once reading is allowed, at every paste into the page, and after each time the game asked
// (the first ask brings up the browser's question and finds nothing yet).
class WebClipboard final : public engine::Clipboard {
public:
    [[nodiscard]] std::string GetText() override;
    void SetText(const std::string& text) override;
    // The page's side: the text it last read from the clipboard.
    void Received(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace platform
