#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/Log.h"

namespace platform {

std::string SdlClipboard::GetText() {
    // SDL hands over a copy it allocated, empty (not null) when the clipboard holds no text.
    std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? std::string(text.get()) : std::string();
}

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
}

}  // namespace platform
