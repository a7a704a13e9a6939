/*
 * Turns strings into white textures through SDL_ttf and measures their widths, keeping both kinds
 * of result in lists ordered by last use. Get looks an entry up by slot and calls Render only when
 * its content has changed; Width looks up a hash of text, size and weight and calls Measure on a
 * miss or a collision. Both take their fonts from Font, which tries to open each size and weight
 * once. The texture Get hands out stays owned by its entry, so it lasts only until that slot's
 * content changes or the entry is dropped.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/sdl/FontFile.h"

namespace platform {

TextCache::TextCache(SDL_Renderer& renderer) : renderer_(renderer) {
    // Reference counted by SDL_ttf: every cache holds the library open for its fonts.
    if (TTF_Init() != 0) engine::Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
    bySlot_.clear();
    entries_.clear();
    // Emptied by hand because members are destroyed only after this body, and fonts must be closed
    // before TTF_Quit may shut the library down.
    fonts_.clear();
    TTF_Quit();
}

bool TextCache::FontsDraw(char32_t c) {
    // Opened once for the run and asked rarely (the shop's symbol table is built once).
    static const bool started = TTF_Init() == 0;
    static const auto open = [](bool bold) {
        const std::string& file = FontFile(bold);
        return FontPtr(started && !file.empty() ? TTF_OpenFont(file.c_str(), 16) : nullptr);
    };
    static const FontPtr regular = open(false);
    static const FontPtr bold = open(true);
    if (!regular || !bold) return c < 0x80;  // no fonts: the game can draw no sign but plain letters
    return TTF_GlyphIsProvided32(regular.get(), c) && TTF_GlyphIsProvided32(bold.get(), c);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // Clamped before it becomes the key, so sizes 500 and 400 share one font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    // A font that fails to open leaves its null pointer in the map, so that size is not tried
    // again and callers keep getting null.
    auto [it, inserted] = fonts_.try_emplace({pixelSize, bold});
    if (inserted) {
        const std::string& file = FontFile(bold);
        if (!file.empty()) it->second.reset(TTF_OpenFont(file.c_str(), pixelSize));
        // Static, so one failure is logged for the whole run, whichever cache or size met it.
        static bool reported = false;
        if (!it->second && !reported) {
            reported = true;
            engine::Log::Error(file.empty() ? std::string("text: no installed font has the game's characters")
                                            : "text: cannot open font " + file + ": " + TTF_GetError());
            engine::Log::Error("text: the game draws its texts in DejaVu Sans (install fonts-dejavu-core)");
        }
    }
    return it->second.get();
}

TextCache::Rendered TextCache::Get(Slot slot, const std::string& text, int pixelSize, bool bold,
                                   int wrapWidth, Wrap align) {
    if (text.empty()) return {};
    auto found = bySlot_.find(slot);
    if (found == bySlot_.end()) {
        if (entries_.size() >= kMaxEntries) {
            // The index entry goes first, since its key is read from the list entry about to be
            // destroyed.
            bySlot_.erase(entries_.back().slot);
            entries_.pop_back();
        }
        entries_.push_front(Entry{slot, {text, pixelSize, bold, wrapWidth, static_cast<int>(align)}, nullptr, 0, 0});
        found = bySlot_.emplace(slot, entries_.begin()).first;
        Render(entries_.front());
    } else {
        // Splicing relinks the node without moving it, so the iterators held in bySlot_ stay
        // valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        // Compared where it stands: a label drawn again with its text builds no copy of it.
        Content& content = found->second->content;
        const auto& [was, wasSize, wasBold, wasWrap, wasAlign] = content;
        if (was != text || wasSize != pixelSize || wasBold != bold || wasWrap != wrapWidth ||
            wasAlign != static_cast<int>(align)) {
            content = {text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
            Render(*found->second);
        }
    }
    const Entry& e = *found->second;
    return {e.texture.get(), e.width, e.height};
}

void TextCache::Render(Entry& entry) {
    const auto& [text, pixelSize, bold, wrapWidth, align] = entry.content;
    // Cleared first, so a failure below leaves an empty entry instead of the slot's former text.
    // Get then returns a null texture without a new attempt until the content changes.
    entry.texture.reset();
    entry.width = entry.height = 0;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return;
    SDL_Color white{255, 255, 255, 255};
    bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
    // Alignment is a state of the font, which entries of the same size and weight share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, align);
    SurfacePtr surface(multiLine
                           ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, std::max(0, wrapWidth))
                           : TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!surface) return;
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.texture = std::move(texture);
    entry.width = surface->w;
    entry.height = surface->h;
}

int TextCache::Width(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    // The weight takes the lowest bit: size 16 gives 32 for regular and 33 for bold before the
    // multiplication spreads the bits.
    const std::uint64_t key = std::hash<std::string_view>()(text) ^
                              ((static_cast<std::uint64_t>(pixelSize) << 1 | (bold ? 1U : 0U)) * 0x9e3779b97f4a7c15u);
    if (auto found = byWidthKey_.find(key); found != byWidthKey_.end()) {
        MeasuredWidth& w = *found->second;
        widths_.splice(widths_.begin(), widths_, found->second);
        if (w.text != text || w.pixelSize != pixelSize || w.bold != bold)
            w = {key, std::string(text), pixelSize, bold, Measure(text, pixelSize, bold)};  // a collision
        return w.width;
    }
    if (widths_.size() >= kMaxWidths) {
        byWidthKey_.erase(widths_.back().key);
        widths_.pop_back();
    }
    widths_.push_front({key, std::string(text), pixelSize, bold, Measure(text, pixelSize, bold)});
    byWidthKey_.emplace(key, widths_.begin());
    return widths_.front().width;
}

int TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
    ++widthsMeasured_;
    TTF_Font* font = Font(pixelSize, bold);
    // SDL_ttf needs a terminating zero, which a view into a longer text does not have.
    const std::string terminated(text);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, terminated.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace platform
