#pragma once
#include <map>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Scripts::Ui {

class MaterialSwitcher;

// A button that greys out its own image and every image and label under it while it is not
// interactable, by switching materials and label colours.
class CalvexButton : public engine::Button {
public:
    static constexpr engine::Color kDisabledTextColor{1, 1, 1, 0.5f};

    std::vector<engine::Image*> images;
    std::vector<engine::Text*> texts;
    MaterialSwitcher* materialSwitcher = nullptr;
    std::map<engine::Text*, engine::Color> textColors;
    std::map<engine::Text*, MaterialSwitcher*> textMaterial;

    void Awake() override;

protected:
    void DoStateTransition(State state) override;

private:
    void ApplyTexts(bool disabled);
    void ApplyImages(bool disabled);
};

}  // namespace Scripts::Ui
