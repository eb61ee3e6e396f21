/* The least a pixel-art screen costs: a 240x160 picture shown 4x in a 960x640 window, 60 frames a
 * second, under the same GL driver as the game. MODE=upscale (the default) clears a 240x160 target,
 * draws one textured quad into it and draws the target into the window with nearest sampling;
 * MODE=swap only clears the window. Each frame is swapped, then the program sleeps to the next
 * sixtieth of a second. It runs SECONDS seconds (40 by default); its CPU is read from outside.
 *   cc -O2 floor.c -o floor $(pkg-config --cflags --libs sdl2 epoxy) */
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdlib.h>
#include <string.h>

enum { GAME_W = 240, GAME_H = 160, SCALE = 4 };

static GLuint texture(int w, int h, const void* pixels) {
    GLuint t;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

/* The bound texture over the whole viewport. */
static void quad(void) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(-1, -1);
    glTexCoord2f(1, 0); glVertex2f(1, -1);
    glTexCoord2f(1, 1); glVertex2f(1, 1);
    glTexCoord2f(0, 1); glVertex2f(-1, 1);
    glEnd();
}

int main(void) {
    const char* mode = getenv("MODE");
    const int upscale = !(mode && strcmp(mode, "swap") == 0);
    const double seconds = getenv("SECONDS") ? atof(getenv("SECONDS")) : 40;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, GAME_W * SCALE, GAME_H * SCALE, SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);

    /* A picture with something in every pixel, so the draw into the target is a real fill. */
    static unsigned char pixels[GAME_W * GAME_H * 4];
    for (int y = 0; y < GAME_H; y++)
        for (int x = 0; x < GAME_W; x++) {
            unsigned char* p = pixels + (y * GAME_W + x) * 4;
            p[0] = (unsigned char)(x * 255 / GAME_W);
            p[1] = (unsigned char)(y * 255 / GAME_H);
            p[2] = (unsigned char)((x ^ y) & 0xFF);
            p[3] = 255;
        }
    const GLuint picture = texture(GAME_W, GAME_H, pixels);
    const GLuint small = texture(GAME_W, GAME_H, NULL);
    GLuint target;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, small, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_TEXTURE_2D);

    const double tick = 1.0 / SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    double due = 0;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) goto done;
        double now = (SDL_GetPerformanceCounter() - start) * tick;
        if (now > seconds) break;
        if (upscale) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(0, 0, GAME_W, GAME_H);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glBindTexture(GL_TEXTURE_2D, picture);
            quad();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, GAME_W * SCALE, GAME_H * SCALE);
            glBindTexture(GL_TEXTURE_2D, small);
            quad();
        } else {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        SDL_GL_SwapWindow(window);
        due += 1.0 / 60;
        now = (SDL_GetPerformanceCounter() - start) * tick;
        if (due > now)
            SDL_Delay((Uint32)((due - now) * 1000));
        else
            due = now;
    }
done:
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
