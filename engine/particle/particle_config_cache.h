#pragma once
#include <string>

#include "engine/particle/particle_config.h"

namespace eng {

// Particle descriptions parsed once per file: games create a trail for every rocket, and reading and
// parsing the file each time costs more than the rest of the tick.
class ParticleConfigCache {
  public:
    // The parsed description of an asset, or null when it is missing or malformed (logged and counted
    // as an asset error on every call, as every failed load always was). Only the first call for a
    // file reads it.
    static const ParticleConfig* find(const std::string& plistName);
    // Reads and parses ahead of play, and loads the texture it names; true when it is usable.
    static bool preload(const std::string& plistName);
    // The texture file a description names, as an asset name next to the description.
    static std::string texturePath(const std::string& plistName, const ParticleConfig& config);
    // Forgets everything (tests that rewrite a file under the same name).
    static void clear();
    static int size();
};

}  // namespace eng
