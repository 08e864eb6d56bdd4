#pragma once
#include <string>

namespace assetgen {

// Name of the list of every generated file with its size, which the game checks at launch.
inline constexpr const char* kManifestName = "MANIFEST";

// Writes DIR/MANIFEST: a header line, then "<size> <relative path>" for every regular file below dir
// (hidden files and the manifest itself left out), sorted by path. False when it cannot be written.
bool writeManifest(const std::string& dir);

}  // namespace assetgen
