#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/Component.h"
#include "persistence/LastSeen.h"
#include "persistence/SaveSection.h"

namespace engine {
class SaveStore;
}

namespace Scripts::Objects {
class DoubleValue;
class BoolValue;
}  // namespace Scripts::Objects

namespace Scripts::Screens::Overlay {
class SaveProblem;
}

namespace Scripts::Bonus {
class MoneyBoost;
}

namespace Scripts::Controller {

class PortController;
class ShipUserController;
class ShipController;
class WelcomeBackController;
class MunitionController;

// Writes the whole persistent state of the game into the save store and reads it back.
//
// A load first reads and checks every entry into plain data and only then hands it to the game,
// so a broken file never leaves the game half loaded. A file that fails is moved aside, the last
// good copy is tried, then a new game; the player is told through the SaveProblem screen.
class SaveController : public engine::Component, public GameLoader {
public:
    GameController* gameController = nullptr;
    PortController* portController = nullptr;
    ShipUserController* shipUserController = nullptr;
    ShipController* shipController = nullptr;
    WelcomeBackController* welcomeBackController = nullptr;
    MunitionController* munitionController = nullptr;
    Bonus::MoneyBoost* moneyBoost = nullptr;
    std::vector<Objects::DoubleValue*> values;
    std::vector<Objects::BoolValue*> boolValues;
    // Told about a save that could not be read; may be null (then the log is all there is).
    Screens::Overlay::SaveProblem* saveProblem = nullptr;
    // Set while a rewarded video plays: its pause and resume must not reload the game.
    bool videoRunning = false;

    // The folder of SaveFile.json; the launch sets it (--save-dir) before the scene is built.
    static void SetSaveDirectory(std::filesystem::path directory);
    [[nodiscard]] static const std::filesystem::path& SaveDirectory();
    // Replaces the store over SaveDirectory() (tests, benchmarks).
    void UseStore(std::shared_ptr<engine::SaveStore> store);
    [[nodiscard]] engine::SaveStore& store();

    void Load() override;
    void OnVideoStart() { videoRunning = true; }
    void OnVideoDone() { videoRunning = false; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Save();
    [[nodiscard]] std::vector<SaveSection> Sections();
    // Reads the store's current cache into apply steps; throws when an entry is unusable.
    [[nodiscard]] std::vector<SaveSection::Apply> ReadSections();
    // One attempt from one file; false (with the reason logged) when it could not be loaded.
    bool TryLoad(void (engine::SaveStore::*read)(), const char* which);
    void LoadNewGame();
    // Takes every docked ship out before another attempt, so no dock keeps a dropped ship.
    void ReleaseDocks();
    void ReportProblem(const std::string& keptAs, bool backupLoaded);

    std::shared_ptr<engine::SaveStore> store_;
    LastSeen lastSeen_;
};

}  // namespace Scripts::Controller
