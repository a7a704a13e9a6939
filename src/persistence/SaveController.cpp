#include "persistence/SaveController.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "bonus/MunitionController.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "persistence/SaveProblem.h"
#include "persistence/SaveSections.h"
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
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.insert(name);
    }
    return names;
}

// Moves the unreadable save aside and answers the name it now has (empty when there was none).
std::string Quarantine(engine::SaveStore& store) {
    const auto before = KeptAside(store.FilePath());
    if (!store.Quarantine()) return {};
    for (const auto& name : KeptAside(store.FilePath()))
        if (!before.count(name)) return name;
    return {};
}

}  // namespace

void SaveController::SetSaveDirectory(std::filesystem::path directory) { Directory() = std::move(directory); }
const std::filesystem::path& SaveController::SaveDirectory() { return Directory(); }

void SaveController::UseStore(std::shared_ptr<engine::SaveStore> store) { store_ = std::move(store); }

engine::SaveStore& SaveController::store() {
    if (!store_) store_ = std::make_shared<engine::SaveStore>(SaveDirectory());
    return *store_;
}

// The whole persistent game, in the order a load restores it. A subsystem that joins the save
// adds its line here, with its place in the save order.
std::vector<SaveSection> SaveController::Sections() {
    std::vector<SaveSection> sections;
    sections.push_back(SaveSections::Values(values));
    sections.push_back(SaveSections::BoolValues(boolValues));
    if (shipController) sections.push_back(SaveSections::ShipDefinitions(*shipController));
    sections.push_back(SaveSections::LastTimestamp(lastSeen_));
    if (portController) sections.push_back(SaveSections::Component("portController", 5, portController));
    if (shipUserController && shipController)
        sections.push_back(SaveSections::Fleet(*shipUserController, *shipController));
    if (munitionController)
        sections.push_back(SaveSections::Component("munitionController", 11, munitionController));
    if (moneyBoost) sections.push_back(SaveSections::MoneyBoost(*moneyBoost));
    if (welcomeBackController) sections.push_back(SaveSections::OfflineEarnings(*welcomeBackController));
    sections.push_back(SaveSections::Tutorial());
    return sections;
}

void SaveController::Save() {
    auto sections = Sections();
    std::stable_sort(sections.begin(), sections.end(),
                     [](const SaveSection& a, const SaveSection& b) { return a.savePosition < b.savePosition; });
    for (const auto& section : sections)
        if (section.save) section.save(store());
    try {
        store().Write();
    } catch (const engine::SaveStoreError& problem) {
        // The game goes on; the next pause tries again.
        engine::Log::Error(problem.what());
    }
}

std::vector<SaveSection::Apply> SaveController::ReadSections() {
    LoadContext context;
    std::vector<SaveSection::Apply> steps;
    for (const auto& section : Sections()) steps.push_back(section.read(store(), context));
    return steps;
}

bool SaveController::TryLoad(void (engine::SaveStore::*read)(), const char* which) {
    std::vector<SaveSection::Apply> steps;
    try {
        (store().*read)();
        steps = ReadSections();
    } catch (const std::exception& problem) {
        engine::Log::Error(std::string("cannot load the ") + which + ": " + problem.what());
        return false;
    }
    try {
        for (const auto& step : steps) step();
    } catch (const std::exception& problem) {
        // Checked data that still fails part-way: the next attempt starts from released docks.
        engine::Log::Error(std::string("loading the ") + which + " failed part-way: " + problem.what());
        ReleaseDocks();
        return false;
    }
    return true;
}

void SaveController::ReleaseDocks() {
    if (!portController) return;
    for (Port::PortMap* port : portController->ports)
        if (port->HasShip()) port->RemoveShip();
}

void SaveController::Load() {
    if (TryLoad(&engine::SaveStore::Read, "save")) return;
    const std::string keptAs = Quarantine(store());
    std::error_code error;
    const bool backupLoaded =
        fs::exists(store().BackupPath(), error) && TryLoad(&engine::SaveStore::ReadBackup, "backup");
    if (!backupLoaded) LoadNewGame();
    ReportProblem(keptAs, backupLoaded);
}

void SaveController::LoadNewGame() {
    store().Clear();
    try {
        for (const auto& step : ReadSections()) step();
    } catch (const std::exception& problem) {
        engine::Log::Error(std::string("starting a new game failed: ") + problem.what());
    }
}

void SaveController::ReportProblem(const std::string& keptAs, bool backupLoaded) {
    engine::Log::Warning(Screens::Overlay::SaveProblem::Message(keptAs, backupLoaded));
    if (saveProblem) saveProblem->Show(keptAs, backupLoaded);
}

void SaveController::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
        return;
    }
    GameController* clock = gameController ? gameController : GameController::Instance();
    if (clock && clock->isStarted() && !videoRunning) Load();
}

void SaveController::OnApplicationQuit() { Save(); }

}  // namespace Scripts::Controller
