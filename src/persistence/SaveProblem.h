#pragma once
#include <filesystem>
#include <string>

#include "screens/OverlayBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// A small message that a save could not be read, where it was kept, and what was loaded instead.
// Not in the overlay registry: a menu change must not hide it before the player has read it.
// Its close button is the "OK" button. Its export button hands the damaged file on as an export
// text (SaveExport), written beside that file and put on the clipboard, so a player can send it
// to be looked at.
class SaveProblem : public OverlayBase {
public:
    engine::Text* txtMessage = nullptr;
    // May be missing from a layout; shown only while there is a damaged file to export.
    engine::Button* btnExport = nullptr;

    SaveProblem() : OverlayBase(OverlayStyles::NoAnimation) {}
    void Awake() override;
    // The damaged file the export button hands on (where it was kept, or where it was left);
    // empty when there is none. Set before Show.
    void OfferExport(std::filesystem::path file);
    // Writes the export of the offered file to "<file>.export.txt", puts it on the clipboard, and
    // says where it is.
    void ExportKept();
    [[nodiscard]] static std::filesystem::path ExportPath(const std::filesystem::path& file);
    // keptAs: the file name the broken save was moved to (empty when nothing could be kept);
    // notMoved: why it could not be moved aside (empty when it was, or when there was no file).
    void Show(const std::string& keptAs, const std::string& notMoved, bool backupLoaded);
    void Hide();
    [[nodiscard]] static std::string Message(const std::string& keptAs, const std::string& notMoved,
                                             bool backupLoaded);

private:
    std::filesystem::path exportFile_;
    std::string message_;
};

}  // namespace Scripts::Screens::Overlay
