#pragma once
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

// Poses bones and slot attachments as the animation stands at `time` (wrapped over its duration when it
// loops). Keyed bone values are offsets from the setup pose (scale keys multiply it); before a timeline's
// first key, and for anything the animation does not key, the values passed in stay. Between keys values
// move linearly (rotations the short way round) unless the earlier key is stepped; after the last key
// they hold.
void applyAnimation(const SkeletonData& data, const AnimationData& anim, float time, bool loop,
                    std::vector<BonePose>& bones, std::vector<const AttachmentData*>& attachments);

// bones = from + (bones - from) * alpha, rotations the short way round.
void blendPoses(const std::vector<BonePose>& from, std::vector<BonePose>& bones, float alpha);

}  // namespace eng
