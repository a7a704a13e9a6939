#pragma once
#include <list>
#include <map>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// Rendered text textures for one SDL renderer, in white so one texture serves every colour
// (the colour is applied when drawing). Each entry belongs to a slot: a label and the place of
// the text in it. A slot holds one texture, the one of its latest text, so a counter that
// changes every second replaces its own entry instead of piling up new ones. Past kMaxEntries
// the least recently drawn entry goes (labels of closed screens, destroyed objects).
class TextCache {
public:
    static constexpr std::size_t kMaxEntries = 256;
    // Measured widths kept; past it the least recently asked goes.
    static constexpr std::size_t kMaxWidths = 1024;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum class Wrap { Left = 0, Center = 1, Right = 2 };
    // Who draws the text: a label (any stable address) and the index of the text in it.
    struct Slot {
        const void* owner = nullptr;
        int index = 0;
        bool operator==(const Slot& o) const { return owner == o.owner && index == o.index; }
    };

    explicit TextCache(SDL_Renderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth 0: one line (newlines still break).
    [[nodiscard]] Rendered Get(Slot slot, const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                               Wrap align = Wrap::Center);
    // Measured once per (font, size, text): labels ask on every drawing.
    [[nodiscard]] int Width(std::string_view text, int pixelSize, bool bold);
    [[nodiscard]] int LineHeight(int pixelSize, bool bold);
    // Whether both of the game's fonts have a glyph of their own for the character (the shop's
    // currency signs ask, so none is drawn as an empty box).
    [[nodiscard]] static bool FontsDraw(char32_t c);
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // How many times Width asked SDL_ttf.
    [[nodiscard]] std::size_t widthsMeasured() const { return widthsMeasured_; }

private:
    using Content = std::tuple<std::string, int, bool, int, int>;
    struct SlotHash {
        std::size_t operator()(const Slot& s) const {
            return std::hash<const void*>()(s.owner) ^ (static_cast<std::size_t>(s.index) * 0x9e3779b97f4a7c15u);
        }
    };
    struct Entry {
        Slot slot;
        Content content;
        TexturePtr texture;
        int width = 0, height = 0;
    };
    using Entries = std::list<Entry>;  // most recently drawn first
    // Found by a hash of its content, so that a lookup builds no key string; the content kept
    // tells a collision from a hit.
    struct MeasuredWidth {
        std::uint64_t key;
        std::string text;
        int pixelSize;
        bool bold;
        int width;
    };
    using Widths = std::list<MeasuredWidth>;  // most recently asked first
    int Measure(std::string_view text, int pixelSize, bool bold);
    TTF_Font* Font(int pixelSize, bool bold);
    void Render(Entry& entry);

    SDL_Renderer& renderer_;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    Entries entries_;
    std::unordered_map<Slot, Entries::iterator, SlotHash> bySlot_;
    Widths widths_;
    std::unordered_map<std::uint64_t, Widths::iterator> byWidthKey_;
    std::size_t widthsMeasured_ = 0;
};

}  // namespace platform
