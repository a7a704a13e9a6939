/*
 * Holds a flag and raises an event through both of its setters.
 */
#pragma once
#include "engine/Asset.h"

namespace Scripts::Objects {

class GameEvent;

// An observable on/off setting (music, sound effects, notifications).
class BoolValue : public engine::Asset {
public:
    bool value = false;
    bool initial = false;
    GameEvent* updateEvent = nullptr;

    void switchValue() {
        value = !value;
        triggerEvent();
    }
    // Raises the event even when val equals the current value; writing the field directly raises
    // nothing.
    void update(bool val) {
        value = val;
        triggerEvent();
    }
    void triggerEvent();
    [[nodiscard]] bool isActive() const { return value; }
};

}  // namespace Scripts::Objects
