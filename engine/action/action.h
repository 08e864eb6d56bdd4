#pragma once
#include "engine/base/ref.h"

namespace eng {

class Node;

// Something that changes a node over ticks. The manager calls start() once, then step(dt) each tick
// until isDone(), then stop(). Interval actions and the concrete kinds build on this.
class Action : public Ref {
  public:
    virtual void start(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action finishes or is stopped; the target may already be leaving the scene.
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

}  // namespace eng
