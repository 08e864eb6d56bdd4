#pragma once
#include <functional>

#include "engine/action/interval_action.h"
#include "engine/base/math.h"

namespace eng {

// Moves by a delta. Additive: each step adds only its own share, so other moves and game code can move
// the node at the same time and every delta still arrives in full.
class MoveBy : public IntervalAction {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    Vec2 delta() const { return delta_; }

  protected:
    Vec2 delta_;

  private:
    Vec2 origin_;    // where this move would have the node at t = 0, other movers' shares included
    Vec2 previous_;  // the position this move last set
};

// Moves to a point: the delta is taken from the position at start, then it moves like MoveBy.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, Vec2 destination);
    bool init(float duration, Vec2 destination);
    void start(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

  private:
    Vec2 destination_;
};

class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  private:
    float toX_ = 1, toY_ = 1, fromX_ = 1, fromY_ = 1;
};

// Turns to an absolute angle (clockwise degrees) the shortest way; ends on exactly that angle.
class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void start(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

  private:
    float to_ = 0, from_ = 0, diff_ = 0;
};

// Turns by an angle, additive like MoveBy.
class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);
    void start(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float angle_ = 0, origin_ = 0, previous_ = 0;
};

// Fades from the opacity at start to a given one.
class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  protected:
    uint8_t to_ = 255;

  private:
    uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Tints from the colour at start to a given one.
class TintTo : public IntervalAction {
  public:
    static TintTo* create(float duration, Color3B color);
    bool init(float duration, Color3B color);
    void start(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

  private:
    Color3B to_, from_;
};

// Hides and shows the node `times` times over the duration; on stop the node's visibility is as before.
class Blink : public IntervalAction {
  public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

  private:
    int times_ = 1;
    bool wasVisible_ = true;
};

class Delay : public IntervalAction {
  public:
    static Delay* create(float duration);
    bool init(float duration) { return initDuration(duration); }
    void update(float) override {}
    Delay* clone() const override;
    Delay* reverse() const override { return clone(); }
};

// Runs a function once, taking no time. The function may stop, remove or destroy its own target.
class Call : public IntervalAction {
  public:
    static Call* create(std::function<void()> fn);
    // The function receives the node the action runs on.
    static Call* createWithTarget(std::function<void(Node*)> fn);
    bool init(std::function<void()> fn, std::function<void(Node*)> withTarget);
    void start(Node* target) override;
    void update(float t) override;
    Call* clone() const override;
    Call* reverse() const override { return clone(); }

  private:
    std::function<void()> fn_;
    std::function<void(Node*)> withTarget_;
    bool done_ = false;
};

}  // namespace eng
