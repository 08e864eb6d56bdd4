#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/sound_audio.h"

namespace assetgen {

// Constant-bitrate MP3 of the audio, mono or joint stereo after the audio's channels. The first frame
// is a LAME info tag holding the encoder delay and padding, so gapless decoders give back exactly
// the frames that went in: loops stay seamless and attacks start at once. Empty on failure.
std::vector<uint8_t> encodeMp3(const Audio& audio, int kbps);

}  // namespace assetgen
