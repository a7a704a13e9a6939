#pragma once
#include "engine/services/Clipboard.h"

namespace engine {

// A clipboard that only the game itself sees: the null backend for headless runs and tests.
class MemoryClipboard : public Clipboard {
public:
    [[nodiscard]] std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace engine
