#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// The settings screen's save row: "Export save" puts the game as one text on the clipboard and in
// a file beside the save; "Import save" takes such a text from the clipboard, checks all of it
// and, only when it passes, replaces the game with it and reloads. The line below the buttons
// says what happened, including why a text was refused.
class SaveTransferPanel : public engine::Component {
public:
    engine::Button* btnExport = nullptr;
    engine::Button* btnImport = nullptr;
    engine::Text* txtMessage = nullptr;

    void Awake() override;
    // Clears the last message (the settings screen calls it when it opens).
    void Refresh();
    void Export();
    void Import();
};

}  // namespace Scripts::Screens::Overlay
