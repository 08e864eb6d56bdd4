#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

// A picture inside a texture. Rectangles and offsets are stored in texels as the sheet gives them;
// the point accessors divide by the content scale.
class SpriteFrame : public Ref {
  public:
    // rect: the trimmed picture in the texture, with its unrotated width and height (a rotated frame
    // occupies height x width texels, turned 90 degrees clockwise). offset: centre of the trimmed picture
    // relative to the centre of the untrimmed one, y up. sourceSize: the untrimmed size.
    static SpriteFrame* create(Texture* texture, Rect rectPx, bool rotated, Vec2 offsetPx, Size sourceSizePx);
    static SpriteFrame* createWhole(Texture* texture);

    Texture* texture() const { return texture_.get(); }
    const Rect& rectInPixels() const { return rectPx_; }
    bool rotated() const { return rotated_; }
    const Vec2& offsetInPixels() const { return offsetPx_; }
    const Size& originalSizeInPixels() const { return sourcePx_; }

    Rect rect() const;          // points
    Vec2 offset() const;        // points
    Size originalSize() const;  // points

  private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rectPx_;
    bool rotated_ = false;
    Vec2 offsetPx_;
    Size sourcePx_;
};

// What a sheet (plist) file says, before any texture is loaded.
struct SheetFrameInfo {
    std::string name;
    Rect frame;  // texels, unrotated size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};
struct SheetInfo {
    std::string textureFile;  // relative to the sheet's folder
    Size textureSize;
    std::vector<SheetFrameInfo> frames;
};
// Parses the XML property-list sheet format; nullopt and a reason in *error when it is malformed.
std::optional<SheetInfo> parseSheet(const std::string& xml, std::string* error);

// Frames by name, for the whole process.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    // Adds every frame of a sheet (asset name; "a//b.plist" reads as "a/b.plist"). Loading the same file
    // again does nothing. Missing or malformed: a log line naming it, a counted asset error, false;
    // asking for that file again until clear() gives false at once, without another line or count.
    bool addSheet(const std::string& name);
    bool isSheetLoaded(const std::string& name) const;
    void addFrame(const std::string& name, SpriteFrame* frame);
    SpriteFrame* find(const std::string& name) const;  // null when absent, without a log line
    // Removes one frame and forgets which sheet files were read, so the next addSheet reads them again.
    void removeFrame(const std::string& name);
    void clear();
    // How many times clear() ran: whoever remembers what it loaded knows when that memory is stale.
    int clears() const;
    size_t size() const;

  private:
    bool readSheet(const std::string& name, const std::string& path);
};

}  // namespace eng
