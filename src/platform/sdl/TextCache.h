#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// Rendered text textures for one SDL renderer, in white so one texture serves every colour
// (the colour is applied when drawing). Keyed by text, pixel size, weight, wrap width and
// alignment; the whole cache is dropped when it grows past kMaxEntries (counters that change
// every frame would otherwise pile up).
class TextCache {
public:
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum class Wrap { Left = 0, Center = 1, Right = 2 };

    explicit TextCache(SDL_Renderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth 0: one line (newlines still break).
    [[nodiscard]] Rendered Get(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                               Wrap align = Wrap::Center);
    [[nodiscard]] int Width(const std::string& text, int pixelSize, bool bold);
    [[nodiscard]] int LineHeight(int pixelSize, bool bold);
    [[nodiscard]] std::size_t size() const { return texts_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    Entry Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Wrap align);

    SDL_Renderer& renderer_;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    std::map<Key, Entry> texts_;
};

}  // namespace platform
