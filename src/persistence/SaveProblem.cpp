/*
 * Tells the player what became of an unreadable save and exports the damaged file on request. Show
 * keeps its message in message_, so ExportKept can put its result below it, and a second press
 * replaces the earlier result instead of adding to it. The file given to OfferExport decides
 * whether Show displays the export button.
 */
#include "persistence/SaveProblem.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SaveExport.h"

namespace Scripts::Screens::Overlay {

std::string SaveProblem::Message(const std::string& keptAs, const std::string& notMoved, bool backupLoaded) {
    const std::string loaded = backupLoaded ? "the last good copy was loaded." : "a new game was started.";
    // notMoved is tested first and wins over keptAs. With both empty there was no file to keep, so
    // no name is given.
    if (!notMoved.empty())
        return "Your save could not be read, and it could not be moved aside (" + notMoved +
               "). It was left as it is, nothing will be saved over it, and " + loaded;
    if (keptAs.empty()) return "Your save could not be read, so " + loaded;
    return "Your save could not be read. It was kept as " + keptAs + " and " + loaded;
}

void SaveProblem::Awake() {
    OverlayBase::Awake();
    if (btnExport) btnExport->AddListener([this] { ExportKept(); });
}

void SaveProblem::OfferExport(std::filesystem::path file) { exportFile_ = std::move(file); }

std::filesystem::path SaveProblem::ExportPath(const std::filesystem::path& file) {
    // The whole file name is kept, extension included: "a.json" becomes "a.json.export.txt" in the
    // same folder.
    return file.parent_path() / (file.filename().string() + ".export.txt");
}

void SaveProblem::Show(const std::string& keptAs, const std::string& notMoved, bool backupLoaded) {
    message_ = Message(keptAs, notMoved, backupLoaded);
    if (txtMessage) txtMessage->SetText(message_);
    if (btnExport) btnExport->gameObject().SetActive(!exportFile_.empty());
    gameObject().SetAsLastSibling();
    Open();
}

void SaveProblem::ExportKept() {
    if (exportFile_.empty()) return;
    std::string said;
    try {
        const std::string text = Controller::SaveExport::OfFile(exportFile_);
        engine::Clipboard::Current().SetText(text);
        const auto target = ExportPath(exportFile_);
        // The clipboard already holds the text by now, so a failed write gets its own catch and is
        // not told as a failed export.
        try {
            Controller::SaveExport::WriteFile(target, text);
            said = "Its export, to send on, is on the clipboard and in " + target.filename().string() +
                   " (in " + target.parent_path().string() + ").";
        } catch (const std::exception& problem) {
            engine::Log::Error(problem.what());
            said = "Its export is on the clipboard (" + std::string(problem.what()) + ").";
        }
    } catch (const std::exception& problem) {
        engine::Log::Error(problem.what());
        said = "It could not be exported: " + std::string(problem.what()) + ".";
    }
    // What happened stays on screen; the export is said below it.
    if (txtMessage) txtMessage->SetText(message_ + "\n\n" + said);
}

void SaveProblem::Hide() { Close(); }

}  // namespace Scripts::Screens::Overlay
