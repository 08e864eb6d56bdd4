#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

// Screen-sized pictures of the sheet bosses assembled over the scenes they are fought in.
namespace assetgen {

using BossPictures = std::map<std::string, const Image*>;  // frame or file name -> drawn picture

struct BossSpot {
    double x, y;  // where the boss's centre stands, screen points, y up
};

// The scene of each preview, in preview order (its file is boss_<scene>.png).
const std::vector<std::string>& bossPreviewScenes();
BossSpot bossPreviewSpot(size_t index);
// One preview; without the boss only the scene is drawn (to compare against).
Image composeBossPreview(const BossPictures& pics, int density, size_t index, bool withBoss);
bool writeBossPreviews(const BossPictures& pics, int density, const std::filesystem::path& dir);

}  // namespace assetgen
