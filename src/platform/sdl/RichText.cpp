/*
 * Turns label markup into runs in one left-to-right scan: the loop finds each tag, hands the text
 * before it to AppendText, and lets SpriteName decide whether the tag becomes an icon run or
 * vanishes.
 */
#include "platform/sdl/RichText.h"

#include <algorithm>

namespace platform {
namespace {

// The sprite name of a tag body such as `sprite name="coin"` or `sprite=coin`; empty otherwise.
std::string SpriteName(const std::string& tag) {
    if (tag.rfind("sprite", 0) != 0) return {};
    auto eq = tag.find('=');
    if (eq == std::string::npos) return {};
    // The value starts after the first '=' and, once quotes are gone, ends at the first space:
    // sprite name="coin" tint=1 gives coin.
    std::string value = tag.substr(eq + 1);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    value.erase(std::remove(value.begin(), value.end(), '\''), value.end());
    auto space = value.find(' ');
    return space == std::string::npos ? value : value.substr(0, space);
}

void AppendText(std::vector<TextRun>& runs, const std::string& text) {
    if (text.empty()) return;
    // Text joins a preceding text run, so a dropped tag between two pieces does not split them;
    // after an icon a new run starts.
    if (!runs.empty() && runs.back().sprite.empty())
        runs.back().text += text;
    else
        runs.push_back({text, {}});
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text) {
    std::vector<TextRun> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto open = text.find('<', pos);
        auto close = open == std::string::npos ? std::string::npos : text.find('>', open);
        // A '<' that is never closed counts as plain text, so "HP < 5" comes out whole.
        if (close == std::string::npos) {
            AppendText(runs, text.substr(pos));
            break;
        }
        AppendText(runs, text.substr(pos, open - pos));
        std::string sprite = SpriteName(text.substr(open + 1, close - open - 1));
        if (!sprite.empty()) runs.push_back({{}, sprite});
        pos = close + 1;
    }
    return runs;
}

bool HasSprites(const std::vector<TextRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return !r.sprite.empty(); });
}

}  // namespace platform
