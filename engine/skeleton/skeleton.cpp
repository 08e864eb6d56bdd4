/*
 * Poses one instance of a shared skeleton. Bone poses and slot attachments are set first,
 * updateWorldTransform() turns the poses into skeleton-space matrices, and the region corners,
 * bounds and boxes are read from those matrices. Nothing is recomputed by itself: after a pose
 * change call updateWorldTransform(), then updateBoxes(), or boxAt() still answers for the older
 * pose. The shown attachments are plain pointers into the skeleton data, which data_ keeps alive.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "engine/base/log.h"

namespace eng {

// The setup pose has to be in place before the world transforms are computed from it. No boxes
// exist until the first updateBoxes().
Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
    poses_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    shown_.resize(data_->slots.size());
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void setupBonePoses(const SkeletonData& data, std::vector<BonePose>& out) {
    out.resize(data.bones.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const BoneData& b = data.bones[i];
        out[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
}

void Skeleton::setBonesToSetupPose() {
    setupBonePoses(*data_, poses_);
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < shown_.size(); ++i) {
        const std::string& name = data_->slots[i].attachment;
        // A name the slot's map lacks gives null too, so the slot just starts empty.
        shown_[i] = name.empty() ? nullptr : data_->findAttachment(int(i), name);
    }
}

const AttachmentData* Skeleton::attachment(int slot) const {
    if (slot < 0 || size_t(slot) >= shown_.size()) return nullptr;
    return shown_[size_t(slot)];
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& attachment) {
    int s = data_->findSlot(slot);
    if (s < 0) {
        log("Skeleton %s has no slot %s", data_->source.c_str(), slot.c_str());
        return false;
    }
    if (attachment.empty()) {
        shown_[size_t(s)] = nullptr;
        return true;
    }
    // The lookup is per slot: a name that exists only under another slot counts as unknown here.
    const AttachmentData* a = data_->findAttachment(s, attachment);
    if (!a) {
        log("Skeleton %s: slot %s has no attachment %s", data_->source.c_str(), slot.c_str(),
            attachment.c_str());
        return false;
    }
    shown_[size_t(s)] = a;
    return true;
}

void Skeleton::updateWorldTransform() {
    for (size_t i = 0; i < poses_.size(); ++i) {
        const BonePose& p = poses_[i];
        float r = degToRad(p.rotation), c = eng::detCos(r), s = eng::detSin(r);
        // Scale acts before rotation. With rotation 90 and scaleX 2 the first pair is about (0,
        // 2): the bone's x axis points up at double length.
        Affine local{c * p.scaleX, s * p.scaleX, -s * p.scaleY, c * p.scaleY, p.x, p.y};
        int parent = data_->bones[i].parent;
        world_[i] = parent < 0 ? local : world_[size_t(parent)] * local;  // parents come first
    }
}

const Affine& Skeleton::boneWorld(int bone) const {
    static const Affine kIdentity;
    if (bone < 0 || size_t(bone) >= world_.size()) return kIdentity;
    return world_[size_t(bone)];
}

Vec2 Skeleton::boneWorldPosition(int bone) const {
    const Affine& m = boneWorld(bone);
    return {m.tx, m.ty};
}

float Skeleton::boneWorldRotation(int bone) const {
    const Affine& m = boneWorld(bone);
    // Measures where the x axis ends up, so parent rotations are included and a mirrored x axis
    // reads as half a turn.
    return radToDeg(eng::detAtan2(m.b, m.a));
}

bool Skeleton::regionCorners(int slot, Vec2 (&out)[4]) const {
    const AttachmentData* a = attachment(slot);
    if (!a || a->type != AttachmentType::Region || !a->texture) return false;
    const Affine& m = world_[size_t(data_->slots[size_t(slot)].bone)];
    for (int i = 0; i < 4; ++i) out[i] = m.apply(a->corners[i]);
    return true;
}

Rect Skeleton::bounds() const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    Vec2 q[4];
    for (size_t s = 0; s < shown_.size(); ++s) {
        if (!regionCorners(int(s), q)) continue;
        for (const Vec2& v : q) {
            // The first corner seeds all four limits. Starting from the zeros would stretch a
            // picture spanning x 10 to 20 into a box from 0 to 20.
            if (!any) {
                minX = maxX = v.x;
                minY = maxY = v.y;
                any = true;
            }
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Skeleton::updateBoxes() {
    boxes_.clear();
    for (size_t s = 0; s < shown_.size(); ++s) {
        const AttachmentData* a = shown_[s];
        if (!a || a->type != AttachmentType::BoundingBox) continue;
        const Affine& m = world_[size_t(data_->slots[s].bone)];
        SkeletonBox box{a->name, int(s), {}};
        box.points.reserve(a->vertices.size());
        for (const Vec2& v : a->vertices) box.points.push_back(m.apply(v));
        boxes_.push_back(std::move(box));
    }
}

std::string Skeleton::boxAt(Vec2 p) const {
    for (const SkeletonBox& b : boxes_)
        if (polygonContains(b.points, p)) return b.name;
    return {};
}

bool polygonContains(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    size_t n = poly.size();
    // j trails i and starts at the last vertex, so the closing edge is tested too. With no
    // vertices the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // A horizontal edge fails the first test, so the division never sees zero. In a square
        // from (0, 0) to (4, 4), the point (1, 2) crosses only the edge at x = 4 and is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace eng
