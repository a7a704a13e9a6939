#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Scripts::Ui {

// The short line that says why a disabled button does nothing, shown just above the button the
// player tapped and gone after kSeconds. It sits on a full-screen object of the top layout that
// stays active (and takes no input); its `line` child is what shows. Buttons ask for it through
// Explain.
class ButtonHint : public engine::Component {
public:
    static constexpr float kSeconds = 2.5f;
    // Room kept between the button and the line, in canvas units.
    static constexpr float kGap = 12;

    engine::GameObject* line = nullptr;  // the shown part: a panel with its label
    engine::Text* text = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shows `line` by `near` (above it, below where the top has no room).
    void Say(const engine::Button& near, const std::string& line);
    // A tap on the disabled `button` shows what `why` says then; an empty text shows nothing.
    static void Explain(engine::Button& button, std::function<std::string()> why);
    [[nodiscard]] static ButtonHint* Current() { return current_; }

private:
    float left_ = 0;
    static ButtonHint* current_;
};

}  // namespace Scripts::Ui
