#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/SaveSection.h"

namespace Scripts::Controller {

class SaveController;

// One saved part of the game: its key in the save file, its place in the file, and how its
// section is made from the scene.
struct SaveEntry {
    // The top-level key, or the prefix of one key per asset ("value_" + name).
    std::string_view key;
    // Where its entries stand in the file (written in rising order); 0: read-only, nothing written.
    int savePosition;
    // Nothing when the scene has no such part (a test harbour without a catalogue).
    std::optional<SaveSection> (*make)(std::string key, SaveController& save);
    // Whether a save that leaves the part out keeps what the game holds (a building, a ship kind,
    // the campaign, the video counters), where every other part then starts afresh by itself. A
    // new game takes these parts from the game as it stood before its first load.
    bool keepsWhatTheGameHolds = false;
};

// Every saved part, in the order a load restores them. A part that joins the save adds one row.
[[nodiscard]] const std::vector<SaveEntry>& SaveTable();
// The table's sections for this scene, in load order, each named by its key.
[[nodiscard]] std::vector<SaveSection> SaveTableSections(SaveController& save);

}  // namespace Scripts::Controller
