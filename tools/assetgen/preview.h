#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/sheet_builder.h"

namespace assetgen {

// "game/tank.plist" -> "game_tank.png"
std::string previewNameOf(const std::string& assetPath);
// Every frame on a checkerboard cell with its untrimmed bounds, centre cross and name.
bool writeContactSheet(const std::vector<RenderedFrame>& frames, int density,
                       const std::filesystem::path& file);
// The loose images, scaled down, a few contact sheets in dir (images_game_*.png).
bool writeImageOverview(const std::vector<RenderedFrame>& images, const std::filesystem::path& dir);

}  // namespace assetgen
