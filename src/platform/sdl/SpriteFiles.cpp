/*
 * Finds sprite files on disk, loads them as surfaces and tells their natural size. NaturalSize
 * tries the cheap way first, the attributes in the SVG's opening tag, and falls back to a full
 * Load for PNGs and for SVGs whose tag does not settle it. Failures come back as null or nullopt,
 * and Load passes the reason to ReportOnce. Find goes to the disk on each call; nothing but the
 * reported paths is remembered here.
 */
#include "platform/sdl/SpriteFiles.h"

#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/Log.h"

namespace platform {
namespace {

SurfacePtr ReadSized(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here, also when no image came
    // back.
    SDL_RWclose(rw);
    return s;
}

// The number of attribute `name` ("width") inside the tag, when it is a plain positive number of
// pixels ("96", "96.5", "96px"); units and percentages are left to the rasteriser.
std::optional<double> PixelAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // White space before the match shows that an attribute name starts here; the "width"
        // inside stroke-width="2" is passed over and the search goes on.
        const bool ownName = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                        tag[at - 1] == '\r');
        std::string_view rest = tag.substr(at + name.size());
        if (!ownName || rest.size() < 2 || rest[0] != '=' || (rest[1] != '"' && rest[1] != '\'')) continue;
        const char quote = rest[1];
        rest.remove_prefix(2);
        const std::size_t end = rest.find(quote);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view text = rest.substr(0, end);
        if (text.ends_with("px")) text.remove_suffix(2);
        double value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole value: "96px" has lost its suffix and gives 96, while
        // "50%" or "10em" leaves characters over. from_chars also accepts "inf" and "nan", which
        // the last two tests refuse.
        if (ec != std::errc() || ptr != text.data() + text.size() || !(value > 0) || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> SpriteFiles::SvgHeaderSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The opening tag has to end within these 4096 bytes; otherwise NaturalSize loads the image to
    // learn its size.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was read: a file that did not open leaves an empty string, and the search below
    // finds nothing.
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const std::size_t close = head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(head).substr(open, close - open);
    const auto w = PixelAttribute(tag, "width"), h = PixelAttribute(tag, "height");
    if (!w || !h) return std::nullopt;
    // The rasteriser sizes the image to the attributes, rounded up.
    return std::pair{static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h))};
}

std::optional<std::pair<int, int>> SpriteFiles::NaturalSize(const std::string& name) const {
    if (auto file = Find(name); file && IsSvg(*file)) {
        if (auto size = SvgHeaderSize(*file)) return size;
    }
    // A missing file ends up here as well, so that Load logs it.
    if (SurfacePtr s = Load(name)) return std::pair{s->w, s->h};
    return std::nullopt;
}

std::optional<std::filesystem::path> SpriteFiles::Find(const std::string& name) const {
    for (const char* ext : {".svg", ".png"}) {
        auto file = dir_ / (name + ext);
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return std::nullopt;
}

SurfacePtr SpriteFiles::Load(const std::string& name, int width, int height) const {
    auto file = Find(name);
    if (!file) {
        ReportOnce((dir_ / name).string(), "sprite '" + name + "': no file " +
                                               (dir_ / (name + ".svg")).string() +
                                               " (nor .png); drawn as a plain rectangle");
        return nullptr;
    }
    // A PNG ignores the size asked for, and an SVG needs both sides above 0 to be scaled.
    bool sized = IsSvg(*file) && width > 0 && height > 0;
    SurfacePtr s = sized ? ReadSized(*file, width, height) : SurfacePtr(IMG_Load(file->string().c_str()));
    if (!s) {
        ReportOnce(file->string(), "sprite '" + name + "': cannot read " + file->string() + ": " +
                                       IMG_GetError() + "; drawn as a plain rectangle");
    }
    return s;
}

void SpriteFiles::ReportOnce(const std::string& key, const std::string& line) const {
    // Once per file for the whole run: a broken sprite drawn every frame must not flood the log.
    static std::mutex mutex;
    // Shared by all SpriteFiles objects, since SpriteSizes makes a new one per lookup. The mutex
    // is needed because SpriteCache::Prefetch loads on several threads.
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(key).second) engine::Log::Warning(line);
}

}  // namespace platform
