#include "persistence/SaveController.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "bonus/MunitionController.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Time.h"
#include "engine/services/Clipboard.h"
#include "persistence/SaveExport.h"
#include "persistence/SaveNotice.h"
#include "persistence/SaveProblem.h"
#include "persistence/SaveTable.h"
#include "screens/OverlayScreen.h"
#include "ports/PortController.h"
#include "ports/PortMap.h"

namespace Scripts::Controller {
namespace {

namespace fs = std::filesystem;

fs::path& Directory() {
    static fs::path directory = ".";
    return directory;
}

// Names of the files a quarantine of `file` may produce ("SaveFile.json.broken-<time>[-n]").
std::set<std::string> KeptAside(const fs::path& file) {
    std::set<std::string> names;
    const std::string prefix = file.filename().string() + ".broken-";
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty set instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.insert(name);
    }
    return names;
}

// Where the unreadable save went: the name it now has, or why it could not be moved (then it is
// still in its place). Both empty when there was no file.
struct Aside {
    std::string keptAs;
    std::string notMoved;
};

// The store does not tell the new name, so it is found by listing the directory before and after:
// if the first listing holds A and the second A and B, the save was kept as B.
Aside Quarantine(engine::SaveStore& store) {
    const auto before = KeptAside(store.FilePath());
    try {
        if (!store.Quarantine()) return {};
    } catch (const engine::SaveStoreError& problem) {
        engine::Log::Error(problem.what());
        return {{}, problem.reason()};
    }
    for (const auto& name : KeptAside(store.FilePath()))
        if (!before.count(name)) return {name, {}};
    return {};
}

engine::SaveFault& Fault() {
    static engine::SaveFault fault = engine::SaveFault::None;
    return fault;
}

}  // namespace

void SaveController::SetSaveDirectory(std::filesystem::path directory) { Directory() = std::move(directory); }
const std::filesystem::path& SaveController::SaveDirectory() { return Directory(); }
void SaveController::SetSaveFault(engine::SaveFault fault) { Fault() = fault; }

void SaveController::UseStore(std::shared_ptr<engine::SaveStore> store) { store_ = std::move(store); }

// Built on first use, so the directory and fault set through the static setters reach this store
// only if they are set before that. A store given to UseStore is used as it is.
engine::SaveStore& SaveController::store() {
    if (!store_) {
        store_ = std::make_shared<engine::SaveStore>(SaveDirectory());
        store_->SetFault(Fault());
    }
    return *store_;
}

// The whole persistent game, in the order a load restores it: the rows of the save table.
std::vector<SaveSection> SaveController::Sections() { return SaveTableSections(*this); }

void SaveController::FillStore() {
    auto sections = Sections();
    // Sections come in load order but are written by savePosition. The stable sort keeps table
    // order among equals: positions 2, 1, 1 write the second row, the third, then the first. A
    // section without a save function is skipped.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const SaveSection& a, const SaveSection& b) { return a.savePosition < b.savePosition; });
    for (const auto& section : sections)
        if (section.save) section.save(store());
}

bool SaveController::Save() {
    // Before a load the game in memory is not the player's, and writing it would replace the real
    // save.
    if (!loaded_) return false;
    // Reset before the attempt, so a failing autosave is tried again after a full interval and not
    // on every frame.
    sinceSave_ = 0;
    FillStore();
    try {
        // Has to precede Write, which would otherwise go over a damaged file still in its place.
        // If the move fails, it throws and nothing is written.
        MoveDamagedAside();
        store().Write();
    } catch (const engine::SaveStoreError& problem) {
        // The game goes on; the next save tries again.
        engine::Log::Error(problem.what());
        saveFailing_ = true;
        if (saveNotice) saveNotice->Show(problem.reason());
        return false;
    }
    saveFailing_ = false;
    if (saveNotice) saveNotice->Hide();
    return true;
}

void SaveController::MoveDamagedAside() {
    if (!damagedInPlace_) return;
    try {
        (void)store().Quarantine();
    } catch (const engine::SaveStoreError& problem) {
        throw engine::SaveStoreError(problem.what(),
                                     "the damaged save could not be moved aside (" + problem.reason() + ")");
    }
    // Reached only when the move did not throw; until then each save tries the move again first.
    damagedInPlace_ = false;
}

bool SaveController::SaveAfterPurchase() {
    return CanAutosave() && Save();
}

// Collects the steps without running them, so a bad value in a late section is found before an
// early one is applied. One context goes through all sections in table order.
std::vector<SaveSection::Apply> SaveController::ReadSections(const engine::SaveStore& from) {
    LoadContext context;
    std::vector<SaveSection::Apply> steps;
    for (const auto& section : Sections()) steps.push_back(section.read(from, context));
    return steps;
}

bool SaveController::TryLoad(void (engine::SaveStore::*read)(), const char* which) {
    std::vector<SaveSection::Apply> steps;
    try {
        (store().*read)();
        // Every save the game writes holds entries; an empty object in the file's place is no
        // save (loading it as a new game would rotate the last good copy out at the next save).
        const fs::path file = read == &engine::SaveStore::Read ? store().FilePath() : store().BackupPath();
        std::error_code missing;
        if (store().Keys().empty() && fs::exists(file, missing))
            throw std::runtime_error("save " + file.string() + " holds no entries");
        steps = ReadSections(store());
    } catch (const std::exception& problem) {
        engine::Log::Error(std::string("cannot load the ") + which + ": " + problem.what());
        return false;
    }
    try {
        for (const auto& step : steps) step();
    } catch (const std::exception& problem) {
        // Checked data that still fails part-way: what it applied goes, so the next attempt (the
        // backup, which may leave parts out) or the new game holds nothing of it.
        engine::Log::Error(std::string("loading the ") + which + " failed part-way: " + problem.what());
        ReleaseDocks();
        LoadNewGame();
        return false;
    }
    return true;
}

// A dock left occupied by a broken load would turn away the ship that the next attempt wants to
// put there.
void SaveController::ReleaseDocks() {
    if (!portController) return;
    for (Port::PortMap* port : portController->ports)
        if (port->HasShip()) port->RemoveShip();
}

void SaveController::Load() {
    if (!freshGame_) {
        // Before anything of a save is applied: the game as built, in the parts a save may leave out.
        freshGame_ = std::make_shared<engine::SaveStore>(SaveDirectory());
        for (const auto& section : Sections())
            if (section.save && section.keepsWhatTheGameHolds) section.save(*freshGame_);
    }
    recovered_ = !TryLoad(&engine::SaveStore::Read, "save");
    if (recovered_) Recover();
    loaded_ = true;
    sinceSave_ = 0;
    // Screens left open over a resume show what the load brought, not what it replaced.
    if (auto* overlays = Screens::Overlay::OverlayScreen::Instance()) overlays->GameLoaded();
}

void SaveController::Recover() {
    const Aside aside = Quarantine(store());
    // Remembers that the damaged file could not be moved, so that Save moves it before writing.
    damagedInPlace_ = !aside.notMoved.empty();
    std::error_code error;
    // An error while looking for the backup counts as having none.
    const bool backupLoaded =
        fs::exists(store().BackupPath(), error) && TryLoad(&engine::SaveStore::ReadBackup, "backup");
    if (!backupLoaded) LoadNewGame();
    ReportProblem(aside.keptAs, aside.notMoved, backupLoaded);
}

void SaveController::LoadNewGame() {
    store().Clear();
    try {
        for (const auto& step : ReadSections(freshGame_ ? *freshGame_ : store())) step();
    } catch (const std::exception& problem) {
        engine::Log::Error(std::string("starting a new game failed: ") + problem.what());
    }
}

void SaveController::ReportProblem(const std::string& keptAs, const std::string& notMoved, bool backupLoaded) {
    engine::Log::Warning(Screens::Overlay::SaveProblem::Message(keptAs, notMoved, backupLoaded));
    if (!saveProblem) return;
    // The damaged file, to hand on: where it was kept, else where it was left.
    fs::path damaged;
    if (!keptAs.empty()) damaged = SaveDirectory() / keptAs;
    else if (!notMoved.empty()) damaged = store().FilePath();
    saveProblem->OfferExport(damaged);
    saveProblem->Show(keptAs, notMoved, backupLoaded);
}

// Works on a separate store and changes neither the game nor the file. The store it returns
// already holds the checked text, ready for Import to write.
engine::SaveStore SaveController::CheckImport(std::string_view text) {
    const std::string json = SaveExport::Unwrap(text);
    engine::SaveStore incoming(SaveDirectory());
    incoming.SetFault(Fault());
    try {
        incoming.ReadText(json, "in the export");
    } catch (const engine::SaveStoreError& problem) {
        throw SaveImportError(std::string("it holds no save (") + problem.what() + ")");
    }
    // Every save the game writes has it; a JSON object without it is some other file.
    if (!incoming.HasKey("lastTimestamp")) throw SaveImportError("it holds no save (no \"lastTimestamp\" entry)");
    // Runs each section's checks and drops the steps, so nothing is applied.
    try {
        (void)ReadSections(incoming);
    } catch (const std::exception& problem) {
        throw SaveImportError(std::string("it holds a damaged value: ") + problem.what());
    }
    return incoming;
}

SaveController::Result SaveController::Import(std::string_view text, bool reload) {
    std::optional<engine::SaveStore> incoming;
    try {
        incoming.emplace(CheckImport(text));
    } catch (const SaveImportError& problem) {
        return {false, std::string("The text cannot be imported: ") + problem.what() + ". Nothing was changed."};
    }
    std::optional<std::string> kept;
    try {
        // The copy comes before Write, which replaces the current save. If either throws, the
        // import is given up. An empty result means there was no copy to name in the message.
        kept = incoming->KeepCopy("before-import");
        incoming->Write();
    } catch (const engine::SaveStoreError& problem) {
        engine::Log::Error(problem.what());
        return {false, "The save could not be written (" + problem.reason() + "). Nothing was changed."};
    }
    // Reads the new file through the controller's own store; until then memory still holds the
    // previous game.
    if (reload) Load();
    if (!kept) return {true, "The save was imported."};
    return {true, "The save was imported. The one it replaced is kept as " + *kept + "."};
}

std::string SaveController::ExportText() {
    // Before a load there is no game in memory to export, so the text comes from the file.
    // Afterwards the store is filled from the running game, which exports the current state
    // without writing the save.
    if (!loaded_) return SaveExport::OfFile(store().FilePath());
    FillStore();
    return SaveExport::Wrap(store().Text());
}

SaveController::Result SaveController::ExportSave() {
    const std::string text = ExportText();
    // The clipboard comes first, so a file that cannot be written still leaves a usable export and
    // the result stays true.
    engine::Clipboard::Current().SetText(text);
    const fs::path file = SaveDirectory() / EXPORT_FILE;
    try {
        SaveExport::WriteFile(file, text);
    } catch (const std::exception& problem) {
        engine::Log::Error(problem.what());
        return {true, "Your save is on the clipboard (it could not be written to a file: " +
                          std::string(problem.what()) + ")."};
    }
    return {true, "Your save is on the clipboard and in " + file.string() + "."};
}

SaveController::Result SaveController::ImportSave() {
    const std::string text = engine::Clipboard::Current().GetText();
    if (text.empty()) return {false, "Copy an export text first: the clipboard holds no text."};
    return Import(text, true);
}

void SaveController::Awake() {
    Autosave::Install(this);
    SaveTransfer::Install(this);
}

void SaveController::OnDestroy() {
    Autosave::Uninstall(this);
    SaveTransfer::Uninstall(this);
}

void SaveController::Update() {
    // Time counts only while autosaving is allowed, so a blocked stretch does not bring the next
    // save nearer.
    if (!CanAutosave()) return;
    sinceSave_ += static_cast<double>(engine::Time::Current().deltaTime());
    if (sinceSave_ >= kAutosaveSeconds) Save();
}

void SaveController::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
        return;
    }
    // While saves fail, the game in memory is newer than any file: reloading would lose it.
    if (saveFailing_) {
        engine::Log::Warning("resume: the last save failed, so the game in memory is kept instead of reloading");
        return;
    }
    GameController* clock = gameController ? gameController : GameController::Instance();
    // The game in memory stays as it is without a GameController, before the game has started, or
    // while videoRunning is set.
    if (clock && clock->isStarted() && !videoRunning) Load();
}

void SaveController::OnApplicationQuit() { Save(); }

}  // namespace Scripts::Controller
