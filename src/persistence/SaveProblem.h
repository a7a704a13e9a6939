#pragma once
#include <string>

#include "screens/OverlayBase.h"

namespace engine {
class Text;
}

namespace Scripts::Screens::Overlay {

// A small message that a save could not be read, where it was kept, and what was loaded instead.
// Not in the overlay registry: a menu change must not hide it before the player has read it.
// Its close button is the "OK" button.
class SaveProblem : public OverlayBase {
public:
    engine::Text* txtMessage = nullptr;

    SaveProblem() : OverlayBase(OverlayStyles::NoAnimation) {}
    // keptAs: the file name the broken save was moved to (empty when nothing could be kept);
    // notMoved: why it could not be moved aside (empty when it was, or when there was no file).
    void Show(const std::string& keptAs, const std::string& notMoved, bool backupLoaded);
    void Hide();
    [[nodiscard]] static std::string Message(const std::string& keptAs, const std::string& notMoved,
                                             bool backupLoaded);
};

}  // namespace Scripts::Screens::Overlay
