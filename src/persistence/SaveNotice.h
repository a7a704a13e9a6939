#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace Scripts::Screens::Overlay {

// A small line on screen while saves fail (a full disk, a folder that refuses changes). It takes
// no presses and blocks nothing: the game goes on and the next save tries again; it goes away
// once a save succeeds.
class SaveNotice : public engine::Component {
public:
    engine::Text* txtMessage = nullptr;

    void Show(const std::string& reason);
    void Hide();
    [[nodiscard]] static std::string Message(const std::string& reason);
};

}  // namespace Scripts::Screens::Overlay
