#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

using DrawFn = std::function<void(Canvas&)>;

// One picture: its untrimmed size in points and how to draw it.
struct Picture {
    std::string name;
    int w = 0, h = 0;
    DrawFn draw;
};

// A sprite sheet: "game/tank.plist" becomes game/tank.plist + game/tank.png.
struct SheetEntry {
    std::string path;
    std::vector<Picture> frames;
    bool allowRotate = true;
};

// A loose image; WebP when the name ends in ".webp", PNG otherwise.
struct ImageEntry {
    Picture picture;  // picture.name is the file path
};

// A quad particle description; `texture` is drawn next to it.
struct ParticleEntry {
    std::string path;
    Picture texture;  // texture.name is the file name relative to the plist's folder
    std::vector<std::pair<std::string, double>> values;  // emitted in this order
};

// Any other file (sounds, music, skeleton data): bytes made from the density.
struct FileEntry {
    std::string path;
    std::function<std::vector<uint8_t>(int density)> make;
};

// A picture the edge rule drew shrunk about its centre to keep it inside its frame, and by how much.
struct FitShrink {
    std::string name;
    double sx = 1, sy = 1;
};

class Catalogue {
  public:
    SheetEntry& sheet(const std::string& path);  // created on first use
    void addFrame(const std::string& sheetPath, Picture p) {
        sheet(sheetPath).frames.push_back(std::move(p));
    }
    void addImage(Picture p) { images.push_back({std::move(p)}); }
    void addParticle(ParticleEntry p) { particles.push_back(std::move(p)); }
    void addFile(FileEntry f) { files.push_back(std::move(f)); }

    const SheetEntry* findSheet(const std::string& path) const;
    // The sheet holding a frame name, or null.
    const SheetEntry* sheetOfFrame(const std::string& frame) const;
    bool hasFile(const std::string& path) const;

    std::vector<SheetEntry> sheets;
    std::vector<ImageEntry> images;
    std::vector<ParticleEntry> particles;
    std::vector<FileEntry> files;
    std::vector<FitShrink> shrunkToFit;  // filled by fitInsideFrames, smallest factor first
};

// The whole game's catalogue, built once.
const Catalogue& gameCatalogue();

// Texture file of a sheet: the sheet's basename + ".png" in the same folder.
std::string pageFileOf(const std::string& sheetPath);

}  // namespace assetgen
