#pragma once
#include <cstdint>
#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

// Points per texel is 1 / contentScale: a 2.0 asset set draws its 2-texel art into one point.
void setContentScale(float scale);
float contentScale();

enum class Filter { Linear, Nearest };
enum class Wrap { Clamp, Repeat };
struct TexParams {
    Filter filter = Filter::Linear;
    Wrap wrapS = Wrap::Clamp;
    Wrap wrapT = Wrap::Clamp;
};

// An image: its pixels stay in memory (a surface), the GPU copy is made lazily for the renderer that
// draws it, so textures can be created before any renderer exists (and in tests without one).
class Texture : public Ref {
  public:
    // Decodes PNG, WebP or JPEG by content (".png.webp" holds WebP). Null and a log line on failure.
    static Texture* createFromFile(const std::string& resolvedPath);
    // The decoding half of createFromFile, safe on any thread: nothing is logged or counted (`why` gets
    // the line createFromFile logs). The pixels (null when the file does not decode) are for
    // createFromDecoded, or SDL_FreeSurface.
    static SDL_Surface* decodeFile(const std::string& resolvedPath, std::string* why = nullptr);
    // Takes over pixels from decodeFile; counts the asset read as createFromFile does.
    static Texture* createFromDecoded(SDL_Surface* rgba, const std::string& resolvedPath);
    // RGBA bytes, row by row from the top, 4 bytes per texel.
    static Texture* createFromRGBA(int width, int height, const uint8_t* rgba);
    // An off-screen target the renderer can draw into (see Renderer::pushTarget).
    static Texture* createTarget(int width, int height);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size contentSize() const;  // in points
    const std::string& path() const { return path_; }
    bool isTarget() const { return target_; }

    const TexParams& params() const { return params_; }
    void setParams(const TexParams& p);

    SDL_Surface* surface() const { return surface_; }

    // Set when the pixels live in a shared page (TexturePages): the renderer draws from the page at
    // this texel offset whenever this texture's filter matches the page's.
    Texture* page() const { return page_.get(); }
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }
    // The renderer's copy, uploaded on first use (and again after the renderer changes). Null when the
    // upload fails (logged once per texture).
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);

    // Drops every texture's copy made for this renderer; must run before the SDL_Renderer is destroyed
    // (SDL frees those copies itself, and a later SDL_DestroyTexture would touch freed memory).
    // Renderer's destructor calls it.
    static void releaseRendererCopies(SDL_Renderer* renderer);

    ~Texture() override;

  private:
    friend class TexturePages;
    Texture() = default;
    static Texture* adoptSurface(SDL_Surface* rgba, const std::string& path);
    // A transparent image to pack others into, which can grow taller (its surface then changes).
    static Texture* createBlank(int width, int height);
    bool growBlank(int height);
    // From now on reads its pixels from the page at (x, y), where they have been copied.
    bool viewPage(Texture* page, int x, int y);
    // Pixels changed after the upload: sent again before the next draw.
    void markDirty(int x, int y, int w, int h);
    void uploadDirty();
    void dropGpuCopy();
    void applyScaleMode();
    void clearTarget(SDL_Renderer* renderer);
    bool uploadFailed_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    std::string path_;
    TexParams params_;
    void* ownedPixels_ = nullptr;  // a blank texture's rows
    RefPtr<Texture> page_;
    int pageX_ = 0, pageY_ = 0;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // empty when x1 <= x0
};

// One texture per asset path, shared by every sprite of that file or sheet.
class TextureCache {
  public:
    static TextureCache& shared();
    // Loads (once) the asset name through FileUtils; null and a counted asset error when missing.
    Texture* add(const std::string& name);
    Texture* find(const std::string& name) const;
    // The resolved, normalised path the cache files the asset under.
    std::string entryKey(const std::string& name) const;
    // Makes pixels decoded ahead (Texture::decodeFile of the resolved name) the asset's texture. When
    // it is cached already, or the pixels are null, the pixels are freed and this is add(name). Never
    // packed into a shared page.
    Texture* adopt(const std::string& name, SDL_Surface* rgba);
    // Forgets the path; live sprites keep their texture alive.
    void remove(const std::string& name);
    void clear();
    size_t size() const;
    // Small images are packed into shared pages by asset folder (TexturePages), on by default; only
    // images loaded after a change follow it.
    void setPacking(bool on);
    bool packing() const;
    size_t pageCount() const;
};

}  // namespace eng
