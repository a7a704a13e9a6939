#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts {

// Answers one GameEvent while its component is enabled (and its object not destroyed), by
// running its response list in order.
class GameEventListener : public engine::Component {
public:
    using Response = std::function<void()>;

    // Points the listener at an event; re-registers at once when already enabled.
    void SetEvent(Objects::GameEvent* event);
    [[nodiscard]] Objects::GameEvent* event() const { return event_; }
    void AddResponse(Response response) { response_.push_back(std::move(response)); }

    void OnEventRaised();
    void OnEnable() override;
    void OnDisable() override;

private:
    Objects::GameEvent* event_ = nullptr;
    std::vector<Response> response_;
    bool registered_ = false;
};

}  // namespace Scripts
