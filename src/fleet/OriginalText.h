#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace Scripts::Ui {

// Keeps a label's authored text as a pattern, so a screen can fill its placeholders again on
// every refresh without losing them.
class OriginalText : public engine::Component {
public:
    // The label on the same object; the first read remembers its text as the pattern.
    [[nodiscard]] engine::Text* text();
    // The remembered pattern (taken now if the label was never read).
    [[nodiscard]] const std::string& originalText();

private:
    engine::Text* _text = nullptr;
    std::string originalText_;
};

}  // namespace Scripts::Ui
