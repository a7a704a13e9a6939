#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A local notification with a time-interval trigger: first shown `interval` seconds after it is
// scheduled, then every `interval` seconds when it repeats.
struct LocalNotification {
    std::string identifier;
    std::string title;
    std::string body;
    std::int64_t interval = 0;
    bool repeats = false;
};

// A notification waiting to be shown, and when (Unix seconds).
struct PendingNotification {
    LocalNotification notification;
    std::int64_t dueAt = 0;
};

// The platform's local notification service. Scheduling an identifier that is already pending
// replaces it. The desktop build shows real desktop notifications while the game runs in the
// background; the headless runner and tests use a recording one.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Asks to post notifications with alert, sound and badge; the answer does not matter to the
    // game.
    virtual void RequestAuthorization() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(const std::string& identifier) = 0;

    // What is still to be shown, for the save: a relaunch hands it back through Restore.
    [[nodiscard]] virtual std::vector<PendingNotification> Pending() const = 0;
    // Puts a saved notification back at its time; one whose time has passed is shown no more,
    // and a repeating one moves on to its next time.
    virtual void Restore(const PendingNotification& pending) = 0;
};

}  // namespace engine
