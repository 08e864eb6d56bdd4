#pragma once
#include <string>

namespace eng {

// What makes a sound file unplayable as far as its first bytes tell: an empty file, a WAV without
// its format, an Ogg stream that is not Vorbis or Opus, an MP3 whose first frames are not frames.
// Empty when the file looks like one the mixer decodes. The silent backend checks with it, so a
// run without a device counts the bad files a device would refuse.
std::string soundFormatProblem(const std::string& path);

}  // namespace eng
