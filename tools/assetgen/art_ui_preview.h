#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "tools/assetgen/image.h"

namespace assetgen {

// One 1365 x 768 picture per screen (home, both map pages, stage info, a dialog, the HUD over a game,
// lottery, daily award, upgrade), laid out from the drawn pictures the way the screens place them.
bool writeUiScreens(const std::map<std::string, const Image*>& pictures, int density,
                    const std::filesystem::path& dir);

}  // namespace assetgen
