#pragma once
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace eng {

// Draws a skeleton with its animation state, advanced on the engine's ticks (idle while the director is
// paused). The skeleton's origin is the node's origin; its y-up, counter-clockwise space is the node's
// own space, so points given to and returned by the bounds calls are in the node's space. The node's
// colour and opacity tint every picture.
class SkeletonNode : public Node {
  public:
    // Null (with a log line and a counted asset error) when the skeleton or its atlas cannot be loaded.
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    static SkeletonNode* createWithData(SkeletonDataPtr data);

    bool init(SkeletonDataPtr data);
    using Node::init;

    Skeleton& skeleton() { return *skeleton_; }
    const Skeleton& skeleton() const { return *skeleton_; }
    AnimationState& state() { return *state_; }
    const AnimationState& state() const { return *state_; }

    // Shortcuts to the animation state; unknown names are logged no-ops returning false.
    bool setAnimation(const std::string& name, bool loop) { return state_->setAnimation(name, loop); }
    bool addAnimation(const std::string& name, bool loop) { return state_->addAnimation(name, loop); }
    bool setMix(const std::string& from, const std::string& to, float seconds) {
        return state_->setMix(from, to, seconds);
    }
    void clearTracks() { state_->clearTracks(); }
    float animationDuration(const std::string& name) const {
        return skeleton_->data().animationDuration(name);
    }

    // Bones and slots to the setup pose, shown at once.
    void setToSetupPose();
    // Advances the animation by dt (0 just poses it) and updates the world transforms.
    void advance(float dt);

    // Around the region pictures of the current pose, in the node's space.
    Rect boundingBox() const { return skeleton_->bounds(); }
    // Places the bounding-box attachments for the current pose.
    void updateBoxes() { skeleton_->updateBoxes(); }
    // First box (in slot order) containing the node-space point, as placed by the last updateBoxes();
    // empty when none does.
    std::string boxAt(Vec2 p) const { return skeleton_->boxAt(p); }

    void onEnter() override;
    void update(float dt) override { advance(dt); }
    void draw(Renderer& r, const Affine& world) override;

    SkeletonNode() = default;

  private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace eng
