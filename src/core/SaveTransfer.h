#pragma once
#include <string>

namespace Scripts::Controller {

// What the settings screen's two save buttons call: the export of the save as one text and the
// import of such a text. The save controller sits above every game folder, so it installs itself
// here; without one (a unit test of a lower folder) Instance() is null.
class SaveTransfer {
public:
    // What happened, in words for the player; ok is false when nothing was changed.
    struct Result {
        bool ok = false;
        std::string message;
    };

    virtual ~SaveTransfer() = default;
    // Puts the game as it stands into an export text: on the clipboard and in a file beside the
    // save, which the message names.
    virtual Result ExportSave() = 0;
    // Takes an export text from the clipboard, checks all of it as a load does, keeps the current
    // save aside, and reloads the game from it; a text that fails changes nothing.
    virtual Result ImportSave() = 0;

    [[nodiscard]] static SaveTransfer* Instance();
    static void Install(SaveTransfer* transfer);
    // Forgets `transfer` if it is the one installed (a scene going away).
    static void Uninstall(const SaveTransfer* transfer);
};

}  // namespace Scripts::Controller
