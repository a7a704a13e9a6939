#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform {

TextCache::TextCache(SDL_Renderer& renderer) : renderer_(renderer) {
    // Reference counted by SDL_ttf: every cache holds the library open for its fonts.
    if (TTF_Init() != 0) engine::Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
    texts_.clear();
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto [it, inserted] = fonts_.try_emplace({pixelSize, bold});
    if (inserted) {
        const char* file = bold ? kBoldFont : kFont;
        it->second.reset(TTF_OpenFont(file, pixelSize));
        static bool reported = false;
        if (!it->second && !reported) {
            reported = true;
            engine::Log::Error(std::string("text: cannot open font ") + file + ": " + TTF_GetError() +
                               " (install fonts-dejavu-core)");
        }
    }
    return it->second.get();
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                   Wrap align) {
    if (text.empty()) return {};
    Key key{text, pixelSize, bold, wrapWidth, static_cast<int>(align)};
    if (auto it = texts_.find(key); it != texts_.end())
        return {it->second.texture.get(), it->second.width, it->second.height};
    if (texts_.size() >= kMaxEntries) texts_.clear();
    Entry& e = texts_[key] = Render(text, pixelSize, bold, wrapWidth, align);
    return {e.texture.get(), e.width, e.height};
}

TextCache::Entry TextCache::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                   Wrap align) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    SDL_Color white{255, 255, 255, 255};
    bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
    TTF_SetFontWrappedAlign(font, static_cast<int>(align));
    SurfacePtr surface(multiLine
                           ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, std::max(0, wrapWidth))
                           : TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!surface) return {};
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return {std::move(texture), surface->w, surface->h};
}

int TextCache::Width(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace platform
