/*
 * Builds a node from loaded skeleton data, poses it on each tick and draws its region pictures as
 * textured quads. The skeleton and the animation state are made from the same data: a tick moves
 * the state's time, applies the result to the skeleton, and draw turns that pose into quads. init
 * must have succeeded before the other calls, since they dereference both objects.
 */
#include "engine/skeleton/skeleton_node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_json.h"

namespace eng {

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonDataPtr data = SkeletonJson::load(jsonFile, atlasFile, scale);
    if (!data) return nullptr;  // the loader logged and counted it
    return createWithData(std::move(data));
}

SkeletonNode* SkeletonNode::createWithData(SkeletonDataPtr data) {
    if (!data) {
        log("Skeleton node without skeleton data");
        return nullptr;
    }
    return createWith<SkeletonNode>(std::move(data));
}

bool SkeletonNode::init(SkeletonDataPtr data) {
    if (!data) return false;
    // Passes the pointer on before the next line moves from it; in the other order the skeleton
    // would get an emptied pointer.
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    return true;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Here rather than in init: a cleanup on removal drops the update, and a node can be added again.
    scheduleUpdate();
}

void SkeletonNode::setToSetupPose() {
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonNode::advance(float dt) {
    state_->update(dt);
    state_->apply(*skeleton_);
}

void SkeletonNode::draw(Renderer& r, const Affine& world) {
    const Color3B tint = color();
    const float alpha = float(opacity()) / 255.0f;
    const auto& slots = skeleton_->data().slots;
    Vec2 q[4];
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!skeleton_->regionCorners(int(s), q)) continue;
        const AttachmentData* a = skeleton_->attachment(int(s));
        const Color4F& sc = slots[s].color;
        auto channel = [](float v) {
            // Clamped first because converting an out-of-range float to a byte is undefined;
            // adding 0.5 rounds to nearest, so 0.5 gives 128.
            return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        Color4B c{channel(float(tint.r) / 255.0f * sc.r * a->color.r),
                  channel(float(tint.g) / 255.0f * sc.g * a->color.g),
                  channel(float(tint.b) / 255.0f * sc.b * a->color.b), channel(alpha * sc.a * a->color.a)};
        // Tested after rounding, so any alpha below half a step of 255 also skips the quad.
        if (c.a == 0) continue;
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {world.apply(q[i]), a->uvs[i], c};
        r.drawQuad(a->texture.get(), v, Blend::Alpha);
    }
}

}  // namespace eng
