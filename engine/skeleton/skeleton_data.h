#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

// Skeleton space is y up with counter-clockwise rotations in degrees, as the files store them.

struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

enum class AttachmentType { Region, BoundingBox };

struct AttachmentData {
    std::string name;  // the key the slot and the timelines use
    AttachmentType type = AttachmentType::Region;

    // Region: the picture's corners in its bone's space (bottom-left, bottom-right, top-left, top-right,
    // the order Renderer::drawQuad wants) and their texture coordinates. No texture: draws nothing.
    RefPtr<Texture> texture;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color4F color;

    // Bounding box: polygon in its bone's space.
    std::vector<Vec2> vertices;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment, empty for none
    Color4F color;
};

// One key of a bone timeline: rotate uses a (degrees), translate and scale use a and b (x and y).
struct BoneKey {
    float time = 0;
    float a = 0, b = 0;
    bool stepped = false;  // hold this value until the next key
};

struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> rotate, translate, scale;
};

struct AttachmentKey {
    float time = 0;
    const AttachmentData* attachment = nullptr;  // null hides the slot's picture
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // time of its last key
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

// A loaded skeleton: immutable once built, shared by every instance posing it.
class SkeletonData {
  public:
    SkeletonData() = default;
    // Timeline keys point at attachments inside this object: never copied.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;                                     // in drawing order
    std::vector<std::map<std::string, AttachmentData>> attachments;  // default skin, per slot
    std::map<std::string, AnimationData> animations;
    std::string source;  // the file it came from, for log lines

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    const AttachmentData* findAttachment(int slot, const std::string& name) const;
    // Duration of the named animation; 0 and a log line when there is none by that name.
    float animationDuration(const std::string& name) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace eng
