#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// A drawn frame at its untrimmed size, in texels.
struct RenderedFrame {
    std::string name;
    Image image;
};

// One frame's entry in a sheet: rectangle in the page (unrotated size), whether it is stored turned
// 90 degrees clockwise, the trimmed centre minus the untrimmed centre (y up) and the untrimmed size.
struct PackedFrame {
    std::string name;
    IRect frame;
    bool rotated = false;
    int offsetX = 0, offsetY = 0;
    int sourceW = 0, sourceH = 0;
};

struct SheetPage {
    Image page;
    std::vector<PackedFrame> frames;
};

constexpr int kSheetPadding = 2;  // free texels around every frame in a page
constexpr int kSheetExtrude = 1;  // of which this many repeat the frame's edge

// Trimmed bounds of a frame, widened by a texel where needed so the offset is a whole number of texels.
IRect trimRect(const Image& img);
// Trims, packs and composes the frames into as few pages of at most maxSide as needed, in name order of
// the input. False if a single frame is larger than a page.
bool buildSheet(const std::vector<RenderedFrame>& frames, bool allowRotate, int maxSide,
                std::vector<SheetPage>* pages);
// The XML property list the engine's sheet parser reads.
std::string sheetPlistXml(const std::vector<PackedFrame>& frames, const std::string& textureFile, int pageW,
                          int pageH);

}  // namespace assetgen
