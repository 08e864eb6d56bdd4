#pragma once
#include <vector>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/sound_effects.h"

namespace assetgen {

// The twelve effects and eight tracks, encoded as MP3 when the generator asks for them.
std::vector<SoundDef> soundDefs();
void addSoundFiles(Catalogue& c);

}  // namespace assetgen
