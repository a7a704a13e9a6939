#include "platform/SaveTransferCommand.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/SaveStore.h"
#include "persistence/SaveController.h"
#include "persistence/SaveExport.h"
#include "platform/GameServices.h"

namespace platform {
namespace {

using Scripts::Controller::SaveController;
using Scripts::Controller::SaveExport;

bool IsStandardStream(const std::filesystem::path& file) {
    return file == "-";
}

// The files the game keeps in its save folder; an export written over one would replace the
// save (or its backup, a kept damaged save, the unfinished payments) with a text.
bool OwnedByTheGame(const std::filesystem::path& file, const std::filesystem::path& saveDir) {
    std::error_code error;
    const auto target = std::filesystem::weakly_canonical(file, error);
    const auto folder = std::filesystem::weakly_canonical(saveDir, error);
    if (target.parent_path() != folder) return false;
    const std::string name = target.filename().string();
    for (const char* owned : {"SaveFile.json", "StorePending.json", "events.jsonl", "brontavo."})
        if (name.rfind(owned, 0) == 0) return true;
    return false;
}

int ExportSave(const AppOptions& o) {
    if (!IsStandardStream(o.exportSave) && OwnedByTheGame(o.exportSave, o.saveDir)) {
        std::cerr << "brontavo: --export-save: " << o.exportSave.string()
                  << " is one of the game's own files in the save folder; write the export elsewhere\n";
        return 1;
    }
    engine::SaveStore store(o.saveDir);
    std::error_code error;
    if (!std::filesystem::exists(store.FilePath(), error)) {
        std::cerr << "brontavo: --export-save: there is no save in " << o.saveDir.string() << " ("
                  << store.FilePath().filename().string() << " is missing)\n";
        return 1;
    }
    // A save that does not load is still exported as it is: that is how it is handed on.
    try {
        store.Read();
    } catch (const engine::SaveStoreError& problem) {
        std::cerr << "brontavo: note: this save does not load (" << problem.what()
                  << "); it is exported as it is\n";
    }
    const std::string text = SaveExport::OfFile(store.FilePath());
    if (IsStandardStream(o.exportSave)) {
        std::cout << text << "\n";
        return 0;
    }
    SaveExport::WriteFile(o.exportSave, text);
    std::cout << "exported " << store.FilePath().string() << " to " << o.exportSave.string() << " ("
              << text.size() << " characters)\n";
    return 0;
}

// Far past the export of any save (a late game's is some 8 KB), short of what fills memory.
constexpr std::size_t kMaxImportBytes = 64 * 1024 * 1024;

std::string ReadAll(std::istream& in, const std::string& name) {
    std::string text;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxImportBytes)
            throw std::runtime_error("--import-save: '" + name + "' is larger than " +
                                     std::to_string(kMaxImportBytes / (1024 * 1024)) + " MiB: no export text is");
    }
    return text;
}

int ImportSave(const AppOptions& o) {
    std::string text;
    if (IsStandardStream(o.importSave)) {
        text = ReadAll(std::cin, "-");
    } else {
        std::ifstream in(o.importSave, std::ios::binary);
        std::error_code error;
        if (!in || std::filesystem::is_directory(o.importSave, error)) {
            std::cerr << "brontavo: --import-save: cannot read '" << o.importSave.string() << "'\n";
            return 1;
        }
        text = ReadAll(in, o.importSave.string());
    }
    // The scene knows what a save must hold (the values, the ship kinds, ...); it is built but
    // never run, so nothing is loaded, paid or saved.
    GameServices services(o);
    auto game = services.Launch({o.assetDir, o.saveDir, o.saveFault});
    auto* save = game->scene().FindObjectOfType<SaveController>();
    if (!save) {
        std::cerr << "brontavo: --import-save: the scene has no SaveController\n";
        return 1;
    }
    const auto result = save->Import(text, false);
    (result.ok ? std::cout : std::cerr) << (result.ok ? "" : "brontavo: ") << result.message << "\n";
    return result.ok ? 0 : 1;
}

}  // namespace

int RunSaveTransfer(const AppOptions& o) {
    try {
        // Expects one of the two paths to be set: an empty exportSave means import.
        return o.exportSave.empty() ? ImportSave(o) : ExportSave(o);
    } catch (const std::exception& problem) {
        std::cerr << "brontavo: " << problem.what() << "\n";
        return 1;
    }
}

}  // namespace platform
