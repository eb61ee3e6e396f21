/*
 * Sets SDL's cursor state, or queries it without changing it.
 */
#include "platform/ui/Mouse.h"

#include <SDL.h>

namespace platform::ui {

void Mouse::show() { SDL_ShowCursor(SDL_ENABLE); }
void Mouse::hide() { SDL_ShowCursor(SDL_DISABLE); }
bool Mouse::visible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace platform::ui
