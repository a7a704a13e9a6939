#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Scripts::Screens::Overlay {

// A small message that a save could not be read, where it was kept, and what was loaded instead.
class SaveProblem : public engine::Component {
public:
    engine::Text* txtMessage = nullptr;
    engine::Button* btnOk = nullptr;

    void Awake() override;
    // keptAs: the file name the broken save was moved to (empty when nothing could be kept);
    // notMoved: why it could not be moved aside (empty when it was, or when there was no file).
    void Show(const std::string& keptAs, const std::string& notMoved, bool backupLoaded);
    void Hide();
    [[nodiscard]] static std::string Message(const std::string& keptAs, const std::string& notMoved,
                                             bool backupLoaded);
};

}  // namespace Scripts::Screens::Overlay
