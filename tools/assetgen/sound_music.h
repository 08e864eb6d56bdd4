#pragma once
#include <vector>

#include "tools/assetgen/sound_effects.h"
#include "tools/assetgen/sound_sequencer.h"

namespace assetgen {

// The game's tracks; each renders as a seamless loop.
Song homeSong();    // stage map and menus: light, marching
Song startSong();   // home screen, also laid over play when power mode starts: bright and fast
Song citySong();    // battle in the city scenes: driving
Song warSong();     // battle in the war scenes: martial, snare-led
Song forestSong();  // battle in the forest scenes: airy, echoing
Song bossSong();    // boss fight: fast sixteenth bass, harmonic minor
Song winSong();     // stage won: brass fanfare
Song lossSong();    // stage lost: slow and dark

// The game's eight tracks (stereo).
std::vector<SoundDef> musicDefs();

}  // namespace assetgen
