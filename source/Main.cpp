// Opens the game's window and keeps it until it is closed; the game itself replaces this loop.
#include <SDL.h>

#include "runtime/Entry.h"
#include "runtime/Error.h"

int main(int, char**) {
    return runtime::runEntry([] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw runtime::Error(std::string("Cannot start video: ") + SDL_GetError());
        SDL_Window* window = SDL_CreateWindow("Pawrindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!window) throw runtime::Error(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        bool running = true;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
            if (renderer) {
                SDL_SetRenderDrawColor(renderer, 0x1a, 0x1c, 0x2c, 0xff);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
            }
            SDL_Delay(16);
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    });
}
