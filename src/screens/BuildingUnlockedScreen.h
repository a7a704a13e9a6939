#pragma once
#include <functional>

#include "screens/OverlayBase.h"

namespace engine {
class GameObject;
class Image;
}

namespace Scripts::Data {
class Building;
}

namespace Scripts::Ui {
class OriginalText;
}

namespace Scripts::Screens::Overlay {

// Announces a bought building with its picture and name; what the building does next (open its
// screen) waits until the player has closed this, and the screen says which it will be.
class BuildingUnlockedScreen : public OverlayBase {
public:
    // What closing leads to, told on the screen so the player is not surprised either way.
    enum class Next {
        TapTheBuilding,  // nothing opens: the building opens when tapped on the map
        OpensOnClose,    // the building's screen opens as this one closes
        Nothing,         // a building that opens nothing at all
    };

    engine::Image* image = nullptr;
    Ui::OriginalText* txtName = nullptr;  // one placeholder: the building's name
    engine::GameObject* txtTapBuilding = nullptr;
    engine::GameObject* txtOpensOnClose = nullptr;
    std::function<void()> callback;

    // No window sound on opening: the building's own purchase sound plays instead.
    BuildingUnlockedScreen() : OverlayBase(OverlayStyles::QuietOpening) {}

    void Show(const Data::Building& building, std::function<void()> afterClose, Next next = Next::TapTheBuilding);

protected:
    void Closed() override;
};

}  // namespace Scripts::Screens::Overlay
