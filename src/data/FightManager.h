#pragma once
#include <cstdint>
#include <vector>

#include "engine/Asset.h"

namespace Scripts::Objects {
class GameEvent;
}

namespace Scripts::Data {

class Fight;

// The fight catalogue and the campaign progress: `current` is the newest fight the player may
// play; every fight below it has been won. Only `current` is saved.
class FightManager : public engine::Asset {
public:
    Objects::GameEvent* fightUpdate = nullptr;  // raised for every reported win

    void SetFights(std::vector<Fight*> fights) { fights_ = std::move(fights); }
    [[nodiscard]] const std::vector<Fight*>& all() const { return fights_; }
    // Null when no fight has that Id.
    [[nodiscard]] Fight* Find(std::int32_t id) const;
    // Progress never goes back: winning an older fight again keeps `current`, and still tells
    // the map points so they refresh.
    void UpdateCurrent(std::int32_t id);
    [[nodiscard]] std::int32_t getCurrent() const { return current_; }
    // Takes the saved value as it stands and raises nothing (the load refreshes the screens).
    void Load(std::int32_t loadValue) { current_ = loadValue; }
    [[nodiscard]] std::int32_t Save() const { return current_; }

private:
    std::vector<Fight*> fights_;
    std::int32_t current_ = 1;
};

}  // namespace Scripts::Data
