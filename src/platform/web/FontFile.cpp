#include "platform/sdl/FontFile.h"

namespace platform {

// A page has no font configuration to ask: it carries the family the layouts are drawn in
// itself, DejaVu Sans from the build machine's fonts-dejavu-core, at /fonts in its file system
// (src/platform/web/Web.cmake puts it there).
FontFiles FindFontFiles() { return {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"}; }

const std::string& FontFile(bool bold) {
    static const FontFiles files = FindFontFiles();
    return bold ? files.bold : files.regular;
}

}  // namespace platform
