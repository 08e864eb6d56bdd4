#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/catalogue.h"

namespace assetgen {

struct GenOptions {
    std::string outDir;
    int density = 1;
    std::string previewDir;  // empty: no contact sheets
    int threads = 0;         // 0: one per hardware thread
    int maxPageSide = 2048;  // texels
};

// Draws every entry of the catalogue into outDir (plus the "density" file). False if anything failed.
bool generate(const Catalogue& cat, const GenOptions& opt);

// Every name of the catalogue that is missing or empty in dir: files ("game/laser.png") and frames
// inside their sheets ("game/tank.plist: tanke1_wheel.png").
std::vector<std::string> findMissing(const Catalogue& cat, const std::string& dir);

// The particle description as an XML property list.
std::string particlePlistXml(const std::vector<std::pair<std::string, double>>& values,
                             const std::string& textureFile);

// Runs fn(0..n-1) on up to `threads` threads.
void parallelFor(size_t n, int threads, const std::function<void(size_t)>& fn);

}  // namespace assetgen
