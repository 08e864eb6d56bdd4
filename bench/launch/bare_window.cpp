// The launch baseline: what any SDL program pays for a window, a renderer and one presented frame,
// linked against SDL alone. Prints the line the launch probe waits for after its present.
//   ironhail_bare_window [textured]   (textured: the frame also draws one blended 1024 x 1024 picture,
//                                      what a renderer's first textured draw costs on its own)
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const bool textured = argc > 1 && std::strcmp(argv[1], "textured") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1365, 768,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    // The game's own choice of renderer.
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (textured) {
        constexpr int kSide = 1024;
        std::vector<Uint32> pixels(size_t(kSide) * kSide);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Uint32(i * 2654435761u) | 0x80000000u;
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (!t || SDL_UpdateTexture(t, nullptr, pixels.data(), kSide * 4) != 0) return 1;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect to{0, 0, 1365, 768};
        SDL_RenderCopy(r, t, nullptr, &to);
    }
    SDL_RenderPresent(r);
    std::fprintf(stderr, "Launch: first frame presented\n");
    std::fflush(stderr);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
