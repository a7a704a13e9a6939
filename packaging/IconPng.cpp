// brontavo_icon SVG OUT_DIR SIZE...: draws the icon at each size into
// OUT_DIR/<size>x<size>/apps/brontavo.png, the hicolor theme's layout, with SDL2_image's
// rasteriser (the one that draws the game's sprites).
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "brontavo_icon: %s\n", message.c_str());
    return 1;
}

int DrawAt(const char* svg, const std::filesystem::path& outDir, std::string_view sizeText) {
    int size = 0;
    // from_chars skips no leading spaces and stops at the first character that isn't part of the
    // number, so the end check refuses "48px" (it stops at the p). "0" and "-5" do parse and fall
    // to the range check.
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096)
        return Fail("a size is a whole number of pixels from 1 to 4096, got '" + std::string(sizeText) + "'");
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    if (!in) return Fail(std::string(svg) + ": " + SDL_GetError());
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, size, size);
    // The sized SVG loader leaves the stream open, so it is closed here, before the result is
    // looked at, whether or not the drawing worked.
    SDL_RWclose(in);
    if (!icon) return Fail(std::string(svg) + ": " + IMG_GetError());
    const std::string side = std::to_string(size);
    const std::filesystem::path png = outDir / (side + "x" + side) / "apps" / "brontavo.png";
    std::error_code made;
    // The error code keeps this call from throwing. A folder that could not be made shows as a
    // failed save below.
    std::filesystem::create_directories(png.parent_path(), made);
    const int saved = IMG_SavePNG(icon, png.string().c_str());
    SDL_FreeSurface(icon);
    if (saved != 0) return Fail(png.string() + ": " + IMG_GetError());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Fail("usage: brontavo_icon SVG OUT_DIR SIZE...");
    // The first size that fails ends the run, and the icons already written for earlier sizes
    // stay.
    for (int i = 3; i < argc; ++i)
        if (const int failed = DrawAt(argv[1], argv[2], argv[i])) return failed;
    return 0;
}
