#pragma once
#include <string>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// Reads the JSON skeleton format: bones (parent, length, x, y, rotation, scaleX, scaleY), slots (bone,
// attachment, color), the default skin's region and unweighted bounding-box attachments, and animations
// with bone rotate/translate/scale and slot attachment timelines (linear or stepped keys; bezier curves
// play as linear). Lengths and positions are multiplied by `scale`.
//
// A file that is missing or malformed, or that names a bone or slot it does not define, gives null with a
// log line and a counted asset error. Attachment names that resolve to nothing, pictures missing from the
// atlas and unsupported attachment kinds are logged and counted, and the rest of the skeleton still loads.
class SkeletonJson {
  public:
    static SkeletonDataPtr load(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    static SkeletonDataPtr load(const std::string& jsonFile, const Atlas& atlas, float scale = 1);
    static SkeletonDataPtr parse(const std::string& text, const Atlas& atlas, float scale,
                                 const std::string& sourceName);
};

}  // namespace eng
