#pragma once
#include <string>

namespace engine {
class Button;
}

namespace Scripts::Screens::Overlay {

// The two looks of a tab button: the sprite of the tab whose page is shown and that of the
// others. Screens set it from the very state that picks the page, so look and page agree.
class TabLook {
public:
    std::string active;
    std::string inactive;

    void Show(engine::Button* tab, bool selected) const;
};

}  // namespace Scripts::Screens::Overlay
