/*
 * Turns keyframes into bone poses and slot attachments, and blends two poses. Each timeline is
 * sampled by binary search, so its keys must be sorted by time; a sample that finds no key leaves
 * the caller's value in place.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Into [-180, 180).
float wrapDegrees(float d) {
    // fmod keeps the sign of its input, hence the correction below. 350 becomes 530, then 170,
    // then -10.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

struct Sample {
    bool found = false;
    float a = 0, b = 0;
};

Sample sample(const std::vector<BoneKey>& keys, float t, bool angle) {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey& k) { return v < k.time; });
    // The search finds the first key later than t, so a key exactly at t already counts, and the
    // last of several keys at one time wins.
    if (next == keys.begin()) return {};
    const BoneKey& prev = *(next - 1);
    if (next == keys.end() || prev.stepped) return {true, prev.a, prev.b};
    float span = next->time - prev.time;
    float pct = span > 0 ? (t - prev.time) / span : 1.0f;
    // From 170 to -170 the difference of -340 wraps to 20, so halfway gives 180 and not 0.
    float da = angle ? wrapDegrees(next->a - prev.a) : next->a - prev.a;
    return {true, prev.a + da * pct, prev.b + (next->b - prev.b) * pct};
}

}  // namespace

void applyAnimation(const SkeletonData& data, const AnimationData& anim, float time, bool loop,
                    std::vector<BonePose>& bones, std::vector<const AttachmentData*>& attachments) {
    float t = time;
    // A time of exactly one duration wraps to 0, the start of the next cycle.
    if (loop && anim.duration > 0) t = std::fmod(time, anim.duration);
    for (const BoneTimeline& tl : anim.bones) {
        const BoneData& setup = data.bones[size_t(tl.bone)];
        BonePose& p = bones[size_t(tl.bone)];
        if (Sample s = sample(tl.rotate, t, true); s.found) p.rotation = setup.rotation + s.a;
        if (Sample s = sample(tl.translate, t, false); s.found) {
            p.x = setup.x + s.a;
            p.y = setup.y + s.b;
        }
        if (Sample s = sample(tl.scale, t, false); s.found) {
            p.scaleX = setup.scaleX * s.a;
            p.scaleY = setup.scaleY * s.b;
        }
    }
    for (const SlotTimeline& tl : anim.slots) {
        auto next = std::upper_bound(tl.keys.begin(), tl.keys.end(), t,
                                     [](float v, const AttachmentKey& k) { return v < k.time; });
        if (next == tl.keys.begin()) continue;
        attachments[size_t(tl.slot)] = (next - 1)->attachment;
    }
}

void blendPoses(const std::vector<BonePose>& from, std::vector<BonePose>& bones, float alpha) {
    // Bones beyond the shorter list keep the incoming pose.
    size_t n = std::min(from.size(), bones.size());
    for (size_t i = 0; i < n; ++i) {
        const BonePose& f = from[i];
        BonePose& p = bones[i];
        p.x = f.x + (p.x - f.x) * alpha;
        p.y = f.y + (p.y - f.y) * alpha;
        p.rotation = f.rotation + wrapDegrees(p.rotation - f.rotation) * alpha;
        p.scaleX = f.scaleX + (p.scaleX - f.scaleX) * alpha;
        p.scaleY = f.scaleY + (p.scaleY - f.scaleY) * alpha;
    }
}

}  // namespace eng
