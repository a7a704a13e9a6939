#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/services/NotificationService.h"

namespace Scripts::Objects {
class BoolValue;
}

namespace Scripts::Controller {

// The local reminders: a daily reward reminder, and three that credits are waiting, which exist
// only while the game is in the background. Nothing new is scheduled while the player has
// switched notifications off.
class NotificationController : public engine::Component {
public:
    static constexpr const char* DAILY = "daily";
    static constexpr std::int64_t DAY = 86400;

    Objects::BoolValue* notificationSetting = nullptr;

    // The platform's service (not owned); null leaves every operation without effect.
    static void InstallService(engine::NotificationService* service);
    [[nodiscard]] static engine::NotificationService* service();
    // The reminder an identifier stands for; false for one the game does not send.
    static bool Known(const std::string& identifier, engine::LocalNotification& out);

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void EnableCaptain();

    // The pending reminders by identifier, with their Unix due times. Saved under a key of its
    // own, so a relaunch knows what is still to come (the service keeps nothing across runs).
    [[nodiscard]] std::map<std::string, std::int64_t> Save() const;
    void Load(const std::map<std::string, std::int64_t>& pending);

private:
    void SetDaily();
    static void createCaptain(const std::string& id, std::int64_t time, bool repeat);
    static void disableCaptain();
};

}  // namespace Scripts::Controller
