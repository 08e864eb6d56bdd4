#pragma once
#include <initializer_list>
#include <vector>

#include "engine/action/interval_action.h"

namespace eng {

// Runs its actions one after another. Each gets its share of the sequence's time; zero-length items
// (calls, instant scales) run when the time reaches them. Progress outside 0..1 (from an easing) goes
// to the first moving item below 0 and to the last moving item above 1, so eased moves overshoot.
class Sequence : public IntervalAction {
  public:
    // Null items are skipped (a failed create upstream), with a log line.
    static Sequence* create(std::initializer_list<IntervalAction*> actions);
    static Sequence* create(const std::vector<IntervalAction*>& actions);
    bool init(const std::vector<IntervalAction*>& actions);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    size_t size() const { return children_.size(); }

  private:
    struct Child {
        RefPtr<IntervalAction> action;
        float begin = 0;  // fraction of the whole where it starts
        float span = 0;   // fraction of the whole it lasts
    };
    size_t indexFor(float t) const;
    // Starts the current child if needed and updates it; false when the sequence was stopped meanwhile.
    bool drive(float local);

    std::vector<Child> children_;
    size_t lastMoving_ = 0;  // last child with a positive span
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest one.
class Spawn : public IntervalAction {
  public:
    static Spawn* create(std::initializer_list<IntervalAction*> actions);
    static Spawn* create(const std::vector<IntervalAction*>& actions);
    bool init(const std::vector<IntervalAction*>& actions);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    struct Child {
        RefPtr<IntervalAction> action;
        float share = 0;  // its duration over the spawn's
        bool started = false;
        bool finished = false;
    };
    std::vector<Child> children_;
};

// Runs an action n times in a row, restarting it each time (a move-to aims again from where it is).
class Repeat : public IntervalAction {
  public:
    static Repeat* create(IntervalAction* action, unsigned times);
    bool init(IntervalAction* action, unsigned times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

  private:
    bool drive(float local);

    RefPtr<IntervalAction> inner_;
    unsigned times_ = 1;
    unsigned finished_ = 0;
    bool innerStarted_ = false;
};

// Restarts an action whenever it ends, carrying the time left over into the next round. Never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(IntervalAction* action);
    bool init(IntervalAction* action);
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    IntervalAction* inner() const { return inner_.get(); }

  private:
    RefPtr<IntervalAction> inner_;
};

}  // namespace eng
