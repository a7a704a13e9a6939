#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Autosave.h"
#include "core/GameController.h"
#include "core/SaveTransfer.h"
#include "engine/Component.h"
#include "persistence/LastSeen.h"
#include "persistence/SaveSection.h"

namespace engine {
class SaveStore;
enum class SaveFault;
}

namespace Scripts::Objects {
class DoubleValue;
class BoolValue;
}  // namespace Scripts::Objects

namespace Scripts::Screens::Overlay {
class SaveProblem;
class SaveNotice;
}

namespace Scripts::Bonus {
class MoneyBoost;
}

namespace Scripts::Data {
class Building;
class FightManager;
}

namespace Scripts::Screens {
class MapBuilding;
}

namespace Scripts::Controller {

class PortController;
class ShipUserController;
class ShipController;
class WelcomeBackController;
class MunitionController;
class VideoController;
class PaymentController;
class NotificationController;

// Writes the whole persistent state of the game into the save store and reads it back.
//
// A load first reads and checks every entry into plain data and only then hands it to the game,
// so a broken file never leaves the game half loaded. A file that fails is moved aside, the last
// good copy is tried, then a new game; the player is told through the SaveProblem screen.
//
// Saves: on pause and quit, every kAutosaveSeconds of play, and after every purchase (through
// Autosave::AfterPurchase). None runs before the load has: until then the game holds nothing of
// the player's, and writing it would replace their save (and, through the backup rotation, the
// last good copy too). A save that fails is retried at the next one, with SaveNotice on screen
// until one succeeds.
//
// Export and import: the save as one text (SaveExport) to hand on, and such a text taken back.
// An import is checked whole, as a load checks a file, before anything is replaced; the save it
// replaces is kept beside it under a timestamped name.
class SaveController : public engine::Component,
                       public GameLoader,
                       public Autosave::Saver,
                       public SaveTransfer {
public:
    GameController* gameController = nullptr;
    PortController* portController = nullptr;
    ShipUserController* shipUserController = nullptr;
    ShipController* shipController = nullptr;
    WelcomeBackController* welcomeBackController = nullptr;
    MunitionController* munitionController = nullptr;
    Bonus::MoneyBoost* moneyBoost = nullptr;
    Data::FightManager* fightManager = nullptr;
    VideoController* videoController = nullptr;
    PaymentController* paymentController = nullptr;
    NotificationController* notificationController = nullptr;
    std::vector<Objects::DoubleValue*> values;
    std::vector<Objects::BoolValue*> boolValues;
    std::vector<Data::Building*> buildings;
    // The buildings on the map, refreshed for the tutorial step a load restores.
    std::vector<Screens::MapBuilding*> mapBuildings;
    // Told about a save that could not be read; may be null (then the log is all there is).
    Screens::Overlay::SaveProblem* saveProblem = nullptr;
    // Shown while saves fail; may be null.
    Screens::Overlay::SaveNotice* saveNotice = nullptr;
    // Set while a rewarded video plays: its pause and resume must not reload the game.
    bool videoRunning = false;

    // The folder of SaveFile.json; the launch sets it (--save-dir) before the scene is built.
    static void SetSaveDirectory(std::filesystem::path directory);
    [[nodiscard]] static const std::filesystem::path& SaveDirectory();
    // A simulated fault of the save folder for the store made over SaveDirectory() (--save-fault).
    static void SetSaveFault(engine::SaveFault fault);
    // Replaces the store over SaveDirectory() (tests, benchmarks).
    void UseStore(std::shared_ptr<engine::SaveStore> store);
    [[nodiscard]] engine::SaveStore& store();
    // The latest time the game has seen (the save table's "lastTimestamp" row keeps it).
    [[nodiscard]] LastSeen& lastSeen() { return lastSeen_; }

    void Load() override;
    void OnVideoStart() { videoRunning = true; }
    void OnVideoDone() { videoRunning = false; }

    // At most this much play goes unsaved, so a crash or a kill loses no more.
    static constexpr double kAutosaveSeconds = 30;
    bool SaveAfterPurchase() override;
    [[nodiscard]] bool loaded() const { return loaded_; }
    // Whether the last load met a save it could not load (it was kept aside, the backup or a new
    // game loaded).
    [[nodiscard]] bool recovered() const { return recovered_; }

    // The game as it stands (before the load: the file as it is), as an export text.
    [[nodiscard]] std::string ExportText();
    // Checks an export text as a load checks a file, keeps the current save aside and writes the
    // text's save in its place; with `reload`, the game then loads it as it loads on resume. A
    // text that fails any check changes nothing, and the result says why.
    Result Import(std::string_view text, bool reload);
    Result ExportSave() override;
    Result ImportSave() override;
    // The file an in-game export is written to, beside the save.
    static constexpr const char* EXPORT_FILE = "SaveFile.export.txt";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // True when the save reached the disk.
    bool Save();
    // Autosaves skip a running video: the pause at its start has saved, and its seconds are only
    // paid and sailed on when it ends.
    [[nodiscard]] bool CanAutosave() const { return loaded_ && !videoRunning; }
    // A damaged save that could not be moved aside stays where it is and is never written over;
    // every save tries to move it again first (throws SaveStoreError while it cannot).
    void MoveDamagedAside();
    [[nodiscard]] std::vector<SaveSection> Sections();
    // Reads the store's current cache into apply steps; throws when an entry is unusable. Every
    // check of a save runs here, for a load and an import alike, so applying the steps cannot
    // fail part-way on anything the file holds.
    [[nodiscard]] std::vector<SaveSection::Apply> ReadSections(const engine::SaveStore& from);
    // Every section's entries put into the store's cache, as a save writes them.
    void FillStore();
    // The save inside an export text, read and checked; throws SaveImportError saying why not.
    [[nodiscard]] engine::SaveStore CheckImport(std::string_view text);
    // One attempt from one file; false (with the reason logged) when it could not be loaded.
    bool TryLoad(void (engine::SaveStore::*read)(), const char* which);
    // The save could not be read: keep it aside, then the last good copy, else a new game.
    void Recover();
    // The game a first start makes, over whatever the game holds now: the parts a save may leave
    // out as they stood before the first load (freshGame_), every other part afresh by itself.
    void LoadNewGame();
    // Takes every docked ship out before another attempt, so no dock keeps a dropped ship.
    void ReleaseDocks();
    void ReportProblem(const std::string& keptAs, const std::string& notMoved, bool backupLoaded);

    std::shared_ptr<engine::SaveStore> store_;
    // The parts of the game a save may leave out (SaveEntry::keepsWhatTheGameHolds) as they stood
    // before the first load: what a first start's new game begins from. A new game that read an
    // empty save alone would keep those parts of a refused save it had applied, or on a resume of
    // the whole game in memory.
    std::shared_ptr<engine::SaveStore> freshGame_;
    LastSeen lastSeen_;
    bool loaded_ = false;
    bool recovered_ = false;
    bool damagedInPlace_ = false;
    bool saveFailing_ = false;  // the last save did not reach the disk
    double sinceSave_ = 0;  // game seconds of play since the last save
};

}  // namespace Scripts::Controller
