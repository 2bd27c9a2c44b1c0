// The smallest SDL2 + SDL2_ttf program that shows one frame with text: the yardstick for start-up.
//   minimal_sdl_app FONT           draws the frame into a software surface (like --headless)
//   minimal_sdl_app --window FONT  opens a 540x960 window with a renderer and presents the frame
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool window = argc > 2 && std::strcmp(argv[1], "--window") == 0;
    if (argc < 2 || (window && argc < 3)) {
        std::fprintf(stderr, "usage: minimal_sdl_app [--window] FONT\n");
        return 2;
    }
    const char* fontPath = argv[window ? 2 : 1];
    if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "minimal_sdl_app: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath, 48);
    if (!font) {
        std::fprintf(stderr, "minimal_sdl_app: %s\n", TTF_GetError());
        return 1;
    }
    SDL_Window* win = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        win = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        renderer = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "minimal_sdl_app: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Level 1", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    SDL_SetRenderDrawColor(renderer, 94, 184, 242, 255);
    SDL_RenderClear(renderer);
    if (texture) {
        const SDL_Rect where{270 - text->w / 2, 100, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
    std::puts("frame shown");
    std::fflush(stdout);
    if (texture) SDL_DestroyTexture(texture);
    if (text) SDL_FreeSurface(text);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (win) SDL_DestroyWindow(win);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
