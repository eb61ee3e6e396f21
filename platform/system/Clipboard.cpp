/*
 * Passes text to and from SDL's clipboard only while SDL's video subsystem is up; otherwise reads
 * give null and writes do nothing.
 */
#include "platform/system/Clipboard.h"

#include <SDL.h>

namespace platform::system {

std::optional<std::string> Clipboard::get_text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // Copied first, because SDL's buffer has to be released with SDL_free.
    std::string out(text);
    SDL_free(text);
    if (out.empty()) return std::nullopt;
    return out;
}

void Clipboard::set_text(const std::optional<std::string>& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_SetClipboardText(text ? text->c_str() : "");
}

}  // namespace platform::system
