#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>

#include "engine/base/log.h"

namespace eng {
namespace {

float g_contentScale = 1.0f;

// Textures that hold a copy on some renderer. Never destroyed: textures released during static
// destruction still unregister themselves.
std::unordered_set<Texture*>& gpuHolders() {
    static auto* holders = new std::unordered_set<Texture*>();
    return *holders;
}

// Byte order R, G, B, A in memory on every host, the same layout createFromRGBA takes.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

void setContentScale(float scale) {
    if (!(scale > 0)) {
        log("Ignoring content scale %g (must be positive)", static_cast<double>(scale));
        return;
    }
    g_contentScale = scale;
}

float contentScale() {
    return g_contentScale;
}

Texture* Texture::adoptSurface(SDL_Surface* rgba, const std::string& path) {
    auto* t = new Texture();
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->path_ = path;
    t->autorelease();
    return t;
}

Texture* Texture::createFromFile(const std::string& resolvedPath) {
    SDL_Surface* decoded = IMG_Load(resolvedPath.c_str());
    if (!decoded) {
        log("Cannot load image %s: %s", resolvedPath.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != kSurfaceFormat) {
        rgba = SDL_ConvertSurfaceFormat(decoded, kSurfaceFormat, 0);
        SDL_FreeSurface(decoded);
        if (!rgba) {
            log("Cannot convert image %s to RGBA: %s", resolvedPath.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    return adoptSurface(rgba, resolvedPath);
}

Texture* Texture::createFromRGBA(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("Cannot make a %dx%d texture from pixels", width, height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
    if (!s) {
        log("Cannot make a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    rgba + static_cast<size_t>(y) * row, row);
    }
    return adoptSurface(s, std::string());
}

Texture* Texture::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Cannot make a %dx%d render target", width, height);
        return nullptr;
    }
    auto* t = new Texture();
    t->width_ = width;
    t->height_ = height;
    t->target_ = true;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    dropGpuCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

Size Texture::contentSize() const {
    float s = contentScale();
    return {static_cast<float>(width_) / s, static_cast<float>(height_) / s};
}

void Texture::setParams(const TexParams& p) {
    params_ = p;
    applyScaleMode();
}

void Texture::applyScaleMode() {
    if (!gpu_) return;
    SDL_SetTextureScaleMode(gpu_,
                            params_.filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void Texture::dropGpuCopy() {
    if (!gpu_) return;
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    gpuHolders().erase(this);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (gpu_ && gpuOwner_ == renderer) return gpu_;
    if (!renderer) return nullptr;
    dropGpuCopy();
    SDL_Texture* made = nullptr;
    if (target_) {
        made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    } else if (surface_) {
        made = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (!made) {
        if (!uploadFailed_) {
            log("Cannot upload texture %s (%dx%d): %s", path_.empty() ? "(pixels)" : path_.c_str(), width_,
                height_, SDL_GetError());
        }
        uploadFailed_ = true;
        return nullptr;
    }
    gpu_ = made;
    gpuOwner_ = renderer;
    gpuHolders().insert(this);
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    applyScaleMode();
    if (target_) clearTarget(renderer);
    return gpu_;
}

// A new target's memory is undefined on most GPUs: start it transparent.
void Texture::clearTarget(SDL_Renderer* renderer) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    if (SDL_SetRenderTarget(renderer, gpu_) == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void Texture::releaseRendererCopies(SDL_Renderer* renderer) {
    auto& holders = gpuHolders();
    for (auto it = holders.begin(); it != holders.end();) {
        Texture* t = *it;
        if (t->gpuOwner_ == renderer) {
            SDL_DestroyTexture(t->gpu_);
            t->gpu_ = nullptr;
            t->gpuOwner_ = nullptr;
            it = holders.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
