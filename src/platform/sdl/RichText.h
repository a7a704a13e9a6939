#pragma once
#include <string>
#include <vector>

namespace platform {

// One piece of a label: plain text, or an inline icon from <sprite name="coin">.
struct TextRun {
    std::string text;
    std::string sprite;  // non-empty: an icon
};

// Splits a label into text and icon runs. Other tags (<b>, <color=...>, </size>) are dropped:
// the label's own colour and size apply to the whole text.
std::vector<TextRun> ParseRichText(const std::string& text);
// True when the label has an icon run.
bool HasSprites(const std::vector<TextRun>& runs);

}  // namespace platform
