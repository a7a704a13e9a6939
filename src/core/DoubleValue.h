#pragma once
#include <cstdint>
#include <string>

#include "core/LargeNumber.h"
#include "engine/Asset.h"

namespace Scripts::Objects {

class GameEvent;

// An observable amount shared by everything that shows or spends it (credits, premium ...).
// Every change raises the update event, also one that leaves the amount as it was.
class DoubleValue : public engine::Asset {
public:
    GameEvent* updateEvent = nullptr;
    LargeNumber initial;

    void update(double add);
    void update(const LargeNumber& add);
    void update(std::int32_t add);
    [[nodiscard]] LargeNumber value() const { return Value; }
    // Text from the save file; a malformed text throws and leaves the amount unchanged.
    void Load(const std::string& val);
    // Passes the amount through its save text, so it holds exactly what a save keeps.
    void Load(const LargeNumber& val);

private:
    void TriggerEvent();
    LargeNumber Value;
};

}  // namespace Scripts::Objects
