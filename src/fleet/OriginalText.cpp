#include "fleet/OriginalText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Scripts::Ui {

engine::Text* OriginalText::text() {
    // Looking the label up again each time costs a short walk and notices a label that has gone
    // (and a new one put in its place), which then gives the pattern afresh.
    engine::Text* current = gameObject().GetComponent<engine::Text>();
    if (current != _text) {
        _text = current;
        originalText_ = current ? current->text : std::string();
    }
    return _text;
}

const std::string& OriginalText::originalText() {
    if (!_text) (void)text();
    return originalText_;
}

}  // namespace Scripts::Ui
