/*
 * Schedules and cancels the game's local reminders as the app loses and gains focus. Losing focus
 * schedules the captain reminders and renews the daily one; gaining it cancels only the captain
 * ones. Save and Load carry pending reminders between runs as identifiers with due times, and the
 * rest is rebuilt from the definitions here.
 */
#include "services/NotificationController.h"

#include <array>

#include "core/BoolValue.h"

namespace Scripts::Controller {
namespace {

engine::NotificationService* installed = nullptr;

constexpr const char* kCaptainTitle = "The idle time is over";
constexpr const char* kCaptainBody = "There are a lot of credits waiting to be picked up!";

struct Captain {
    const char* id;
    std::int64_t time;
    bool repeat;
};
// Times are in seconds: 7200 is two hours, 14400 four, and DAY one day. Scheduling, cancelling and
// the lookup in Known all read this table, so a new entry takes part in all three.
constexpr std::array<Captain, 3> kCaptains{{
    {"captain01", 7200, false},
    {"captain02", 14400, false},
    {"captain03", NotificationController::DAY, true},
}};

engine::LocalNotification Daily() {
    return {NotificationController::DAILY, "Get Your Daily reward!",
            "Come and get your daily reward now. What are you waiting for?", NotificationController::DAY,
            true};
}

engine::LocalNotification CaptainNotification(const Captain& c) {
    return {c.id, kCaptainTitle, kCaptainBody, c.time, c.repeat};
}

}  // namespace

void NotificationController::InstallService(engine::NotificationService* service) {
    installed = service;
}

engine::NotificationService* NotificationController::service() {
    return installed;
}

// Leaves out untouched when it returns false, so callers must check the result first.
bool NotificationController::Known(const std::string& identifier, engine::LocalNotification& out) {
    if (identifier == DAILY) {
        out = Daily();
        return true;
    }
    for (const Captain& c : kCaptains)
        if (identifier == c.id) {
            out = CaptainNotification(c);
            return true;
        }
    return false;
}

void NotificationController::Start() {
    if (installed) installed->RequestAuthorization();
}

void NotificationController::OnApplicationFocus(bool focused) {
    if (focused) {
        disableCaptain();
    } else {
        EnableCaptain();
        SetDaily();
    }
}

void NotificationController::SetDaily() {
    if (!installed) return;
    // Cancelled before the setting is checked, so a daily reminder already pending also goes away
    // once the player has switched notifications off.
    installed->Cancel(DAILY);
    if (!notificationSetting || !notificationSetting->isActive()) return;
    installed->Schedule(Daily());
}

void NotificationController::EnableCaptain() {
    // A missing setting counts as switched off.
    if (!notificationSetting || !notificationSetting->isActive()) return;
    for (const Captain& c : kCaptains) createCaptain(c.id, c.time, c.repeat);
}

void NotificationController::createCaptain(const std::string& id, std::int64_t time, bool repeat) {
    if (installed) installed->Schedule({id, kCaptainTitle, kCaptainBody, time, repeat});
}

// Does not look at the setting: reminders scheduled earlier must go even if it has changed since.
void NotificationController::disableCaptain() {
    if (!installed) return;
    for (const Captain& c : kCaptains) installed->Cancel(c.id);
}

std::map<std::string, std::int64_t> NotificationController::Save() const {
    std::map<std::string, std::int64_t> pending;
    if (!installed) return pending;
    for (const engine::PendingNotification& p : installed->Pending()) {
        // Only the game's own reminders go into the game's save.
        engine::LocalNotification known;
        // Keeps the due time, not the delay: a reminder due at 10000 is restored as due at 10000,
        // however late Load runs.
        if (Known(p.notification.identifier, known)) pending[p.notification.identifier] = p.dueAt;
    }
    return pending;
}

void NotificationController::Load(const std::map<std::string, std::int64_t>& pending) {
    if (!installed) return;
    for (const auto& [identifier, dueAt] : pending) {
        // Filled by Known from the current definitions, so a reminder from an old save gets
        // today's title and text.
        engine::LocalNotification notification;
        // An identifier the game no longer sends is dropped with the old save.
        if (Known(identifier, notification)) installed->Restore({notification, dueAt});
    }
}

}  // namespace Scripts::Controller
