/*
 * Keeps the reminder schedule behind one mutex and shows what falls due from a worker thread. The
 * game's thread changes the schedule and wakes the worker through changed_; the worker sleeps
 * until the next due time, takes out what is due under the lock and calls show_ without it. The
 * destructor sets stopping_, wakes the worker and joins it.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <chrono>

#include "engine/Log.h"

namespace platform {
namespace {
// The longest the worker sleeps without looking at the clock again: the system clock may jump.
constexpr auto kLongestWait = std::chrono::seconds(30);
}  // namespace

// The worker starts inside the initializer list and uses the other members at once, so worker_
// must stay the last member declared in the class.
DesktopNotifications::DesktopNotifications(Show show, Clock clock)
    : show_(std::move(show)), clock_(std::move(clock)), worker_([this] { Run(); }) {}

DesktopNotifications::~DesktopNotifications() {
    {
        // The flag is set under the lock so that the worker cannot miss the wake-up between
        // testing stopping_ and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void DesktopNotifications::Schedule(const engine::LocalNotification& notification) {
    {
        std::lock_guard lock(mutex_);
        schedule_.Schedule(notification, clock_());
    }
    // The new reminder may be due before the one the worker sleeps for, so it has to work out its
    // wait again.
    changed_.notify_all();
}

void DesktopNotifications::Cancel(const std::string& identifier) {
    // The worker is not woken: at worst it wakes at the cancelled time and finds nothing due.
    std::lock_guard lock(mutex_);
    schedule_.Cancel(identifier);
}

std::vector<engine::PendingNotification> DesktopNotifications::Pending() const {
    std::lock_guard lock(mutex_);
    return schedule_.pending();
}

void DesktopNotifications::Restore(const engine::PendingNotification& pending) {
    {
        std::lock_guard lock(mutex_);
        schedule_.Restore(pending, clock_());
    }
    changed_.notify_all();
}

void DesktopNotifications::ShowDue() {
    std::vector<engine::PendingNotification> due;
    {
        std::lock_guard lock(mutex_);
        due = schedule_.TakeDue(clock_());
    }
    // Shown outside the lock: a slow notification daemon must not hold up the game's thread.
    for (const auto& p : due) show_(p.notification);
}

void DesktopNotifications::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const std::int64_t next = schedule_.NextDue();
        auto wait = kLongestWait;
        // NextDue() gives 0 for an empty schedule. Due in 12 s waits 12 s, due in 300 s waits 30 s
        // and looks again, and a time already past waits 0.
        if (next != 0)
            wait = std::min(kLongestWait, std::chrono::seconds(std::max<std::int64_t>(0, next - clock_())));
        changed_.wait_for(lock, wait);
        if (stopping_) return;
        if (next == 0 && schedule_.NextDue() == 0) continue;
        // ShowDue locks the same mutex, which is not recursive, so holding it here would deadlock.
        lock.unlock();
        ShowDue();
        lock.lock();
    }
}

bool ShowWithLibnotify(const engine::LocalNotification& notification) {
    // Static, so libnotify is initialised once, at the first reminder.
    static bool ready = notify_init("Brontavo");
    static bool warned = false;
    GError* error = nullptr;
    bool shown = false;
    if (ready) {
        NotifyNotification* n =
            notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
        shown = notify_notification_show(n, &error);
        g_object_unref(G_OBJECT(n));
    }
    if (!shown && !warned) {
        warned = true;
        engine::Log::Warning(std::string("reminders cannot be shown on this desktop") +
                             (error ? std::string(": ") + error->message : std::string()));
    }
    // Freed only after the warning above has used its message.
    if (error) g_error_free(error);
    return shown;
}

}  // namespace platform
