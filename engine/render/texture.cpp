/*
 * Holds pictures as RGBA surfaces in memory and makes their SDL renderer copies on demand. The
 * create functions set up a surface, or just a size for a render target; sdlTexture uploads it at
 * the first draw and returns the same copy while the renderer stays the same. After pixels change,
 * markDirty collects the touched area and the next sdlTexture call sends it through uploadDirty.
 * gpuHolders lists the textures with a live copy, so releaseRendererCopies can drop all those of
 * one renderer, and a later draw makes them anew.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/load_times.h"
#include "engine/storage/file_utils.h"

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
    // Written as a negation so that NaN is refused along with zero and negative values;
    // contentSize and the sprite frames divide by this scale.
    if (!(scale > 0)) {
        log("Ignoring content scale %g (must be positive)", static_cast<double>(scale));
        return;
    }
    g_contentScale = scale;
}

float contentScale() {
    return g_contentScale;
}

// Takes ownership of the surface, which must not be null and must already be in kSurfaceFormat;
// the destructor frees it.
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
    FileUtils::countAssetRead(resolvedPath);
    const Uint64 t0 = SDL_GetPerformanceCounter();
    std::string why;
    SDL_Surface* rgba = decodeFile(resolvedPath, &why);
    if (!rgba) {
        log("%s", why.c_str());
        return nullptr;
    }
    // Only successful decodes are timed.
    LoadTimes::addDecodeHere(SDL_GetPerformanceCounter() - t0);
    return adoptSurface(rgba, resolvedPath);
}

// Reports through why instead of logging and makes no Texture. The caller owns the returned
// surface.
SDL_Surface* Texture::decodeFile(const std::string& resolvedPath, std::string* why) {
    SDL_Surface* decoded = IMG_Load(resolvedPath.c_str());
    if (!decoded) {
        if (why) *why = "Cannot load image " + resolvedPath + ": " + IMG_GetError();
        return nullptr;
    }
    if (decoded->format->format == kSurfaceFormat) return decoded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, kSurfaceFormat, 0);
    // The decoded surface is freed whether or not the conversion worked, so a failure returns null
    // without leaking it.
    SDL_FreeSurface(decoded);
    if (!rgba && why) *why = "Cannot convert image " + resolvedPath + " to RGBA: " + SDL_GetError();
    return rgba;
}

// The second half of createFromFile for a surface decoded beforehand; the read is counted here
// because decodeFile does not count it.
Texture* Texture::createFromDecoded(SDL_Surface* rgba, const std::string& resolvedPath) {
    if (!rgba) return nullptr;
    FileUtils::countAssetRead(resolvedPath);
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
    // The input is tightly packed while SDL may pad its rows, so rows are copied one by one: the
    // source advances by width * 4 and the surface by its pitch.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    rgba + static_cast<size_t>(y) * row, row);
    }
    return adoptSurface(s, std::string());
}

// Sets only the width and leaves height_ at its starting value, so growBlank does the first
// allocation as well as later growth.
Texture* Texture::createBlank(int width, int height) {
    auto* t = new Texture();
    t->width_ = width;
    t->autorelease();
    return t->growBlank(height) ? t : nullptr;
}

// Adds transparent rows at the bottom and keeps the rows above; shrinking is refused. The width
// never changes here, so the pitch stays the same and old rows keep their offsets.
bool Texture::growBlank(int height) {
    if (height < height_ || width_ <= 0) return false;
    const size_t pitch = static_cast<size_t>(width_) * 4;
    // realloc can move the rows without copying them (the kernel remaps large blocks).
    void* grown = std::realloc(ownedPixels_, pitch * static_cast<size_t>(height));
    SDL_Surface* s = grown ? SDL_CreateRGBSurfaceWithFormatFrom(grown, width_, height, 32,
                                                                static_cast<int>(pitch), kSurfaceFormat)
                           : nullptr;
    if (!s) {
        if (grown) ownedPixels_ = grown;
        log("Cannot make a %dx%d texture: %s", width_, height, grown ? SDL_GetError() : "out of memory");
        return false;
    }
    ownedPixels_ = grown;
    // For a width of 100 a row takes 400 bytes; growing from 64 to 128 rows clears 25600 bytes
    // starting at offset 25600.
    std::memset(static_cast<uint8_t*>(grown) + pitch * static_cast<size_t>(height_), 0,
                pitch * static_cast<size_t>(height - height_));
    dropGpuCopy();  // a new size: the next draw uploads it whole
    // SDL does not free pixels passed to SDL_CreateRGBSurfaceWithFormatFrom, so this releases only
    // the old header and not the block now in use.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    height_ = height;
    return true;
}

// Swaps this texture's own surface for a window onto the page at (x, y). No pixels are copied, so
// the picture must already be on the page at that place. On false the texture is as it was.
bool Texture::viewPage(Texture* page, int x, int y) {
    SDL_Surface* host = page ? page->surface_ : nullptr;
    if (!host || !surface_ || x < 0 || y < 0 || x + width_ > host->w || y + height_ > host->h) return false;
    auto* pixels = static_cast<uint8_t*>(host->pixels) + static_cast<size_t>(y) * host->pitch + x * 4;
    // Takes the host's pitch, not width_ * 4, so that each step down lands on the next row of the
    // page.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width_, height_, 32, host->pitch, kSurfaceFormat);
    if (!view) {
        log("Cannot share a page for %s: %s", path_.c_str(), SDL_GetError());
        return false;
    }
    dropGpuCopy();
    SDL_FreeSurface(surface_);
    surface_ = view;
    page_ = page;
    pageX_ = x;
    pageY_ = y;
    return true;
}

// Keeps one box around all changes since the last upload. A 5x5 change at (10,10) and then a 2x4
// one at (30,0) give x 10 to 32 and y 0 to 15, so untouched texels between them are sent too.
void Texture::markDirty(int x, int y, int w, int h) {
    if (!gpu_) return;  // the first upload sends everything
    // An empty box is marked by x1 <= x0 alone, which is why resetting only the x values is enough
    // elsewhere.
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + w, dirtyY1_ = y + h;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + w);
    dirtyY1_ = std::max(dirtyY1_, y + h);
}

void Texture::uploadDirty() {
    if (dirtyX1_ <= dirtyX0_ || !gpu_ || !surface_) return;
    SDL_Rect r{dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_};
    dirtyX0_ = dirtyX1_ = 0;
    const auto* src =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(r.y) * surface_->pitch + r.x * 4;
    Uint32 format = 0;
    if (SDL_QueryTexture(gpu_, &format, nullptr, nullptr, nullptr) != 0) return;
    int rc = 0;
    if (format == kSurfaceFormat) {
        rc = SDL_UpdateTexture(gpu_, &r, src, surface_->pitch);
    } else {
        // The renderer picked its own layout at the first upload; convert the changed part to it.
        const int pitch = r.w * SDL_BYTESPERPIXEL(format);
        std::vector<uint8_t> converted(static_cast<size_t>(pitch) * r.h);
        // The converted block is packed to the width of the changed part, so it has its own pitch.
        rc = SDL_ConvertPixels(r.w, r.h, kSurfaceFormat, src, surface_->pitch, format, converted.data(),
                               pitch);
        if (rc == 0) rc = SDL_UpdateTexture(gpu_, &r, converted.data(), pitch);
    }
    if (rc != 0)
        log("Cannot update texture %s: %s", path_.empty() ? "(page)" : path_.c_str(), SDL_GetError());
}

// Only records the size; the memory is made by sdlTexture, as it needs a renderer.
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
    // The renderer copy goes first, which also takes this pointer out of gpuHolders. The surface
    // goes before ownedPixels_, since it may point into that block.
    dropGpuCopy();
    if (surface_) SDL_FreeSurface(surface_);
    std::free(ownedPixels_);
}

// A texture 200 texels wide at a scale of 2 measures 100 points.
Size Texture::contentSize() const {
    float s = contentScale();
    return {static_cast<float>(width_) / s, static_cast<float>(height_) / s};
}

void Texture::setParams(const TexParams& p) {
    params_ = p;
    applyScaleMode();
}

void Texture::applyScaleMode() {
    // With no renderer copy yet there is nothing to set; sdlTexture calls this again once it has
    // made one.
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

// Asking with another renderer drops the present copy, so a texture drawn by two in turn is
// uploaded at each switch. A null renderer gives null and keeps the copy.
SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (gpu_ && gpuOwner_ == renderer) {
        uploadDirty();
        return gpu_;
    }
    if (!renderer) return nullptr;
    dropGpuCopy();
    // The whole surface is about to be sent, so pending changes need no upload of their own.
    dirtyX0_ = dirtyX1_ = 0;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Texture* made = nullptr;
    if (target_) {
        made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    } else if (surface_) {
        made = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (!made) {
        // Draws may ask again every frame, so the failure is logged once for each texture while
        // the attempts go on.
        if (!uploadFailed_) {
            log("Cannot upload texture %s (%dx%d): %s", path_.empty() ? "(pixels)" : path_.c_str(), width_,
                height_, SDL_GetError());
        }
        uploadFailed_ = true;
        return nullptr;
    }
    // A render target sends no pixels, so it is left out of the upload times.
    if (!target_) LoadTimes::addUpload(SDL_GetPerformanceCounter() - t0);
    gpu_ = made;
    gpuOwner_ = renderer;
    // Registered as soon as gpu_ is set, because releaseRendererCopies finds copies only through
    // this set.
    gpuHolders().insert(this);
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    applyScaleMode();
    if (target_) clearTarget(renderer);
    return gpu_;
}

// A new target's memory is undefined on most GPUs: start it transparent.
void Texture::clearTarget(SDL_Renderer* renderer) {
    // sdlTexture can be called in the middle of drawing, so the renderer's target and draw colour
    // are saved and put back.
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

// Must run while the renderer still exists, since destroying it also destroys its textures and
// would leave gpu_ dangling.
void Texture::releaseRendererCopies(SDL_Renderer* renderer) {
    auto& holders = gpuHolders();
    for (auto it = holders.begin(); it != holders.end();) {
        Texture* t = *it;
        if (t->gpuOwner_ == renderer) {
            // Does the work of dropGpuCopy in place: calling it would erase the entry that the
            // iterator stands on.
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
