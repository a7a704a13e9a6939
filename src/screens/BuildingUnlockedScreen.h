#pragma once
#include <functional>

#include "screens/OverlayBase.h"

namespace engine {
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
// screen) waits until the player has closed this.
class BuildingUnlockedScreen : public OverlayBase {
public:
    engine::Image* image = nullptr;
    Ui::OriginalText* txtName = nullptr;  // one placeholder: the building's name
    std::function<void()> callback;

    // No window sound on opening: the building's own purchase sound plays instead.
    BuildingUnlockedScreen() : OverlayBase(OverlayStyles::QuietOpening) {}

    void Show(const Data::Building& building, std::function<void()> afterClose);

protected:
    void Closed() override;
};

}  // namespace Scripts::Screens::Overlay
