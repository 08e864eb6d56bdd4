/*
 * Holds a list of sprite frames with one shared delay, and plays it by turning progress into a
 * frame index. PlayAnimation takes its duration from the list at init, then touches the sprite
 * only when the wanted frame is not already showing.
 */
#include "engine/action/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace eng {

FrameAnimation* FrameAnimation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return createWith<FrameAnimation>(frames, delayPerFrame);
}

FrameAnimation* FrameAnimation::createFromNames(const std::vector<std::string>& names, float delayPerFrame) {
    std::vector<SpriteFrame*> frames;
    frames.reserve(names.size());
    for (const std::string& name : names) {
        SpriteFrame* f = SpriteFrameCache::shared().find(name);
        if (!f) {
            log("FrameAnimation: no sprite frame named '%s'", name.c_str());
            AssetErrors::add();
            // Skipping shortens the animation: four names at 0.1 s with one missing last 0.3 s.
            continue;
        }
        frames.push_back(f);
    }
    return create(frames, delayPerFrame);
}

bool FrameAnimation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    frames_.clear();
    for (SpriteFrame* f : frames)
        if (f) frames_.emplace_back(f);
    // A delay of 0 gives a duration of 0, so playing jumps to the last frame in its first step.
    delay_ = std::isfinite(delayPerFrame) && delayPerFrame > 0 ? delayPerFrame : 0.0f;
    return true;
}

PlayAnimation* PlayAnimation::create(FrameAnimation* animation) {
    if (!animation) {
        log("PlayAnimation: no animation");
        return nullptr;
    }
    return createWith<PlayAnimation>(animation);
}

bool PlayAnimation::init(FrameAnimation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initDuration(animation->duration());
}

void PlayAnimation::start(Node* target) {
    IntervalAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("PlayAnimation: the target is not a sprite; nothing to animate");
    // No index equals -1, so the first update after a start sets its frame even on a replay.
    shown_ = -1;
}

void PlayAnimation::update(float t) {
    const auto& frames = animation_->frames();
    if (!sprite_ || !target_ || frames.empty()) return;
    int n = static_cast<int>(frames.size());
    // A frame boundary reached by tick sums (0.1 s as six 1/60 s) counts as reached.
    int index = t >= 1.0f ? n - 1 : static_cast<int>(std::floor(t * float(n) + 1e-4f));
    // Eased progress can fall below 0: t = -0.08 with 4 frames floors to -1 and shows frame 0.
    index = std::clamp(index, 0, n - 1);
    // The sprite is asked as well because other code may have changed its frame since the last
    // update.
    if (index == shown_ && sprite_->showsFrame(frames[size_t(index)].get())) return;
    shown_ = index;
    sprite_->setFrame(frames[size_t(index)].get());
}

PlayAnimation* PlayAnimation::clone() const {
    // Both players share one frame list; sprite and shown index stay separate.
    return create(animation_.get());
}

PlayAnimation* PlayAnimation::reverse() const {
    std::vector<SpriteFrame*> back;
    // The raw pointers stay valid because this animation holds its frames until the new one has
    // its own references.
    for (auto it = animation_->frames().rbegin(); it != animation_->frames().rend(); ++it)
        back.push_back(it->get());
    return create(FrameAnimation::create(back, animation_->delayPerFrame()));
}

}  // namespace eng
