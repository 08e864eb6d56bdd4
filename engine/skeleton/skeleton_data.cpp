/*
 * Looks up the parts of a loaded skeleton by name. Bones and slots are found by a linear scan that
 * gives an index or -1; animations and attachments come from maps, as pointers into this object or
 * null.
 */
#include "engine/skeleton/skeleton_data.h"

#include "engine/base/log.h"

namespace eng {

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

const AttachmentData* SkeletonData::findAttachment(int slot, const std::string& name) const {
    // The range check also takes the -1 of a failed findSlot(), so its result can be passed
    // straight in.
    if (slot < 0 || size_t(slot) >= attachments.size()) return nullptr;
    const auto& map = attachments[size_t(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

float SkeletonData::animationDuration(const std::string& name) const {
    const AnimationData* a = findAnimation(name);
    if (!a) {
        log("Skeleton %s has no animation %s", source.c_str(), name.c_str());
        return 0;
    }
    return a->duration;
}

}  // namespace eng
