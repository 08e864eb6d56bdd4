#pragma once
#include "engine/action/action.h"

namespace eng {

// An action that lasts a fixed time and is driven by its progress: update(t) with t from 0 to 1, t = 1
// exactly in the last step. Eased wrappers may pass values outside 0..1 (overshoot); kinds extrapolate.
// A duration of 0 completes in its first step. Game code derives its own kinds from this; overrides of
// start() and stop() call the base versions.
class IntervalAction : public Action {
  public:
    // Negative or non-finite durations count as 0.
    bool initDuration(float seconds);
    float duration() const { return duration_; }
    // Seconds since start (may run past the duration by part of a tick).
    double elapsed() const { return elapsed_; }

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;

    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override { return nullptr; }

  private:
    float duration_ = 0;
    double elapsed_ = 0;
};

}  // namespace eng
