#include "platform/sdl/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

namespace platform {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

// What the game's texts are written in: printable ASCII, the multiplication sign of "×2", the
// degree sign and the euro sign of the store's prices.
FcCharSet* GameCharacters() {
    FcCharSet* set = FcCharSetCreate();
    for (FcChar32 c = 0x20; c < 0x7f; ++c) FcCharSetAddChar(set, c);
    for (FcChar32 c : {0xd7u, 0xb0u, 0x20acu}) FcCharSetAddChar(set, c);
    return set;
}

// SDL_ttf reads TrueType and OpenType outlines, not the bitmap fonts fontconfig may also offer.
bool Usable(FcPattern* font, const FcCharSet* needed) {
    FcChar8* format = nullptr;
    FcCharSet* has = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch)
        return false;
    const std::string_view f(reinterpret_cast<const char*>(format));
    return (f == "TrueType" || f == "CFF") && FcCharSetIsSubset(needed, has);
}

std::string Find(FcConfig* config, bool bold) {
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(wanted, FC_WIDTH, FC_WIDTH_NORMAL);
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    // Best match first: the family itself, then what the configuration puts in its place.
    FcFontSet* fonts = FcFontSort(config, wanted, FcFalse, nullptr, &result);
    FcCharSet* needed = GameCharacters();
    std::string file;
    for (int i = 0; fonts && i < fonts->nfont && file.empty(); ++i) {
        FcChar8* path = nullptr;
        if (Usable(fonts->fonts[i], needed) &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
    }
    FcCharSetDestroy(needed);
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(wanted);
    return file;
}

}  // namespace

FontFiles FindFontFiles() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FontFiles found{Find(config, false), Find(config, true)};
    FcConfigDestroy(config);
    return found;
}

const std::string& FontFile(bool bold) {
    static const FontFiles found = FindFontFiles();
    return bold ? found.bold : found.regular;
}

}  // namespace platform
