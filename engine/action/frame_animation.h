#pragma once
#include <string>
#include <vector>

#include "engine/action/interval_action.h"
#include "engine/render/sprite_frame.h"

namespace eng {

class Sprite;

// Frames shown in turn, each for the same time. A frame may appear several times (1, 2, 3, 3, 2, 1).
class FrameAnimation : public Ref {
  public:
    static FrameAnimation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    // Frames by name from the frame cache; a missing name is logged, counted as an asset error and left out.
    static FrameAnimation* createFromNames(const std::vector<std::string>& names, float delayPerFrame);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    float duration() const { return delay_ * float(frames_.size()); }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
};

// Plays an animation once on a sprite; the sprite keeps the last frame, and stopping restores nothing.
// Wrap it in RepeatForever to loop.
class PlayAnimation : public IntervalAction {
  public:
    static PlayAnimation* create(FrameAnimation* animation);
    bool init(FrameAnimation* animation);
    void start(Node* target) override;
    void update(float t) override;
    PlayAnimation* clone() const override;
    // The frames in the opposite order.
    PlayAnimation* reverse() const override;
    FrameAnimation* animation() const { return animation_.get(); }

  private:
    RefPtr<FrameAnimation> animation_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace eng
