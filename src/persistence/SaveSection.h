#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class SaveStore;
}

namespace Scripts::Controller {

// What a load has read so far and hands on to the steps after it (offline earnings need both
// times). boostEnd stays 0 in a scene without the money boost.
struct LoadContext {
    std::int64_t lastTimestamp = 0;
    std::int64_t boostEnd = 0;
};

// One persistent part of the game under its save key(s). A load first runs every section's read,
// which checks the entries and returns what to do with them, and only then runs those steps, so
// a bad entry stops the load before anything in the game has changed.
struct SaveSection {
    using Apply = std::function<void()>;

    std::string name;
    // Position of this section in the save order (the load order is the order of the list).
    int savePosition = 0;
    // Writes the part into the store's cache; empty for a load-only step (offline earnings).
    std::function<void(engine::SaveStore&)> save;
    // Reads and checks the part without touching the game; throws on an unusable entry.
    std::function<Apply(const engine::SaveStore&, LoadContext&)> read;
    // The save table's row says so (SaveEntry::keepsWhatTheGameHolds).
    bool keepsWhatTheGameHolds = false;
};

}  // namespace Scripts::Controller
