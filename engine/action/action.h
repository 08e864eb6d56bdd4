#pragma once
#include "engine/base/ref.h"

namespace eng {

class Node;
class ActionManager;

// Something that changes a node over ticks. The manager calls start() once (in the first tick its node
// runs), then step(dt) each tick until isDone(), then stop(). Interval actions and the concrete kinds
// build on this.
class Action : public Ref {
  public:
    virtual void start(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action finishes or is stopped; the target may already be leaving the scene.
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }

    // A fresh, unstarted copy; null for actions that cannot be copied.
    virtual Action* clone() const { return nullptr; }
    // An unstarted action that plays this one backwards; null where that means nothing (absolute targets).
    virtual Action* reverse() const { return nullptr; }

    ~Action() override = default;

  protected:
    Node* target_ = nullptr;

  private:
    friend class ActionManager;
    Node* owner_ = nullptr;  // the node whose manager list holds this action
};

}  // namespace eng
