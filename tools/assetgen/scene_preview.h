#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "tools/assetgen/image.h"

namespace assetgen {

// One 1365 x 768 picture per scene, stacked as the game stacks it: sky top-aligned and the three ground
// layers bottom-aligned at x1.333, the scenery objects, the tank and a few enemies and pickups.
bool writeSceneComposites(const std::map<std::string, const Image*>& pictures, int density,
                          const std::filesystem::path& dir);

}  // namespace assetgen
