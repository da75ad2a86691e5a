// The least any SDL game does: start SDL's video, open a 1280 x 720 window with a renderer,
// then clear and present a number of frames paced to 60 a second (one by default), and quit.
// scripts/compare-floor.sh runs it beside the game to tell the game's own costs from SDL's.
//
//   sdl_floor [--frames N] [--size WxH]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  long frames = 1;
  int width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::strtol(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--size") == 0 &&
               std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
    } else {
      std::fprintf(stderr, "usage: sdl_floor [--frames N] [--size WxH]\n");
      return 2;
    }
  }
  if (frames < 1 || width < 1 || height < 1) {
    std::fprintf(stderr, "sdl_floor: frames and size must be positive\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  // The same window and renderer the game asks for, so the two pay SDL the same.
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
             : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 frameStart = 0;
  for (long f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (frameStart && spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    frameStart = SDL_GetPerformanceCounter();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
