#pragma once
#include <string>

namespace platform {

// The font files the game's texts are drawn with, regular and bold: the family the layouts are
// drawn in when the system has it, else the first font the system's font configuration offers
// in its place that has every character the game writes. Empty when there is none.
// A platform without fontconfig (a browser) supplies its own FontFile.cpp.
struct FontFiles {
    std::string regular, bold;
};
// Looked up afresh in the font configuration (FONTCONFIG_FILE names another than the system's).
FontFiles FindFontFiles();
// Looked up once per process: what the texts are drawn with.
const std::string& FontFile(bool bold);

}  // namespace platform
