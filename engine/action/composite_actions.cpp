/*
 * Combines actions into one by turning the progress or time of the whole into that of its parts.
 * Sequence, Spawn and Repeat work from progress t and take each part through start(), update() up
 * to exactly 1, then stop(). RepeatForever has no end to measure progress against, so it hands raw
 * time to its inner action's step(). A part may stop the whole from inside its own call, so
 * target_ is tested again after such calls. The started and finished flags make sure that a part
 * is stopped once for each start.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

std::vector<IntervalAction*> withoutNulls(const std::vector<IntervalAction*>& in, const char* what) {
    std::vector<IntervalAction*> out;
    out.reserve(in.size());
    for (IntervalAction* a : in) {
        if (a)
            out.push_back(a);
        else
            log("%s: skipping a null action", what);
    }
    return out;
}

// Short loops (a 0.001 s flash) may end several times in one tick; this bounds the catch-up.
constexpr int kMaxRoundsPerStep = 64;

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<IntervalAction*> actions) {
    return create(std::vector<IntervalAction*>(actions));
}

Sequence* Sequence::create(const std::vector<IntervalAction*>& actions) {
    return createWith<Sequence>(actions);
}

bool Sequence::init(const std::vector<IntervalAction*>& actions) {
    std::vector<IntervalAction*> list = withoutNulls(actions, "Sequence");
    // Summed as double so that the fractions below lose little to rounding in long lists.
    double total = 0;
    for (IntervalAction* a : list) total += a->duration();
    children_.clear();
    double at = 0;
    lastMoving_ = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Child c;
        c.action = list[i];
        // Durations 1, 0, 3 give begins 0, 0.25, 0.25 and spans 0.25, 0, 0.75. When nothing takes
        // time, begins and spans stay 0 and indexFor() reports the end at once, so everything runs
        // in the first update.
        if (total > 0) {
            // Items after the last moving one begin at exactly 1, so they wait for the very end.
            c.begin = static_cast<float>(at / total);
            at += list[i]->duration();
            c.span = static_cast<float>(list[i]->duration() / total);
        }
        if (c.span > 0) lastMoving_ = i;
        children_.push_back(std::move(c));
    }
    return initDuration(static_cast<float>(total));
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

// Returns the child that should be current at t, or the child count when all should have finished.
// Only exactly 1 is the end: an overshoot of 1.05 stays with the last moving child, so trailing
// calls do not fire early. Among children with equal begins the last one wins, which leaves the
// zero-length ones before it for update() to run through. With durations 1, 0, 3, t = 0.3 gives
// index 2.
size_t Sequence::indexFor(float t) const {
    if (duration() <= 0 || t == 1.0f) return children_.size();  // the end: everything has run
    if (t > 1.0f) return lastMoving_;
    float at = std::max(t, 0.0f);
    size_t i = 0;
    while (i + 1 < children_.size() && children_[i + 1].begin <= at) ++i;
    return i;
}

bool Sequence::drive(float local) {
    IntervalAction* a = children_[current_].action.get();
    if (!currentStarted_) {
        // Set before start(), so that a stop() of the sequence from inside that call also stops
        // this child.
        currentStarted_ = true;
        a->start(target_);
        if (!target_) return false;
    }
    a->update(local);
    return target_ != nullptr;
}

void Sequence::update(float t) {
    if (children_.empty() || !target_) return;
    // Never step back into an item that has finished: its calls have happened.
    size_t want = std::max(indexFor(t), current_);
    // Children that a long tick jumps over still get their full run, in order. With durations 1,
    // 0, 3 and a tick from 0.1 to 0.5, the first is finished at 1, the call fires, and the third
    // is updated at (0.5 - 0.25) / 0.75, about 0.33.
    while (current_ < want) {
        if (!drive(1.0f)) return;
        // Cleared before stop(), so a nested stop() of the sequence does not stop the child twice.
        currentStarted_ = false;
        children_[current_].action->stop();
        ++current_;
        // An item took the node out of the scene: the rest waits, as every action of such a node does.
        if (!target_->isRunning()) return;
    }
    if (current_ >= children_.size()) return;
    const Child& c = children_[current_];
    // The result may leave 0..1 on purpose: t = -0.1 in a first child with span 0.25 gives -0.4. A
    // zero-length child has no progress to scale and gets 1.
    drive(c.span > 0 ? (t - c.begin) / c.span : 1.0f);
}

void Sequence::stop() {
    // Only the current child can be running: those before it were stopped by update(), and those
    // after it have not started.
    if (current_ < children_.size() && currentStarted_) {
        currentStarted_ = false;
        children_[current_].action->stop();
    }
    IntervalAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<IntervalAction*> copies;
    for (const Child& c : children_) copies.push_back(c.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<IntervalAction*> back;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        IntervalAction* r = it->action->reverse();
        // One part without a reverse, such as a MoveTo, leaves the whole sequence without one.
        if (!r) return nullptr;
        back.push_back(r);
    }
    return create(back);
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<IntervalAction*> actions) {
    return create(std::vector<IntervalAction*>(actions));
}

Spawn* Spawn::create(const std::vector<IntervalAction*>& actions) {
    return createWith<Spawn>(actions);
}

bool Spawn::init(const std::vector<IntervalAction*>& actions) {
    std::vector<IntervalAction*> list = withoutNulls(actions, "Spawn");
    float longest = 0;
    for (IntervalAction* a : list) longest = std::max(longest, a->duration());
    children_.clear();
    for (IntervalAction* a : list) {
        Child c;
        c.action = a;
        // Durations 2 and 4 give shares 0.5 and 1. If all are zero, each share is 0 and update()
        // finishes every child in its first pass.
        c.share = longest > 0 ? a->duration() / longest : 0.0f;
        children_.push_back(std::move(c));
    }
    return initDuration(longest);
}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    for (Child& c : children_) c.started = c.finished = false;
}

void Spawn::update(float t) {
    for (size_t i = 0; i < children_.size(); ++i) {
        // The stop() of the previous child may have ended the spawn, so this is tested on every
        // pass.
        if (!target_) return;
        Child& c = children_[i];
        if (c.finished) continue;
        if (!c.started) {
            c.started = true;
            c.action->start(target_);
            if (!target_) return;
        }
        // A child with share 0.5 is halfway at t = 0.25. At t = 0.6 it would be at 1.2, so it is
        // finished at exactly 1, while a child with share 1 is passed an overshoot such as 1.2
        // unchanged.
        float local = c.share > 0 ? t / c.share : 1.0f;
        // Shorter items end when their time is up; the longest ones keep any overshoot until the end.
        bool ends = c.share == 0 || t == 1.0f || (c.share < 1.0f && local >= 1.0f);
        // A reference of its own keeps the child alive through its update and the stop() after it.
        RefPtr<IntervalAction> a = c.action;
        a->update(ends ? 1.0f : local);
        if (!target_) return;
        if (ends) {
            // Marked before stop(), so Spawn::stop() called from within passes over this child.
            children_[i].finished = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (Child& c : children_) {
        if (c.started && !c.finished) {
            c.finished = true;
            c.action->stop();
        }
    }
    IntervalAction::stop();
}

Spawn* Spawn::clone() const {
    std::vector<IntervalAction*> copies;
    for (const Child& c : children_) copies.push_back(c.action->clone());
    return create(copies);
}

// The reversed parts still start together, so a shorter one again runs at the beginning rather
// than being shifted to the end.
Spawn* Spawn::reverse() const {
    std::vector<IntervalAction*> back;
    for (const Child& c : children_) {
        IntervalAction* r = c.action->reverse();
        if (!r) return nullptr;
        back.push_back(r);
    }
    return create(back);
}

// --- Repeat ---

Repeat* Repeat::create(IntervalAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return createWith<Repeat>(action, times);
}

bool Repeat::init(IntervalAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // Three rounds of 0.5 s last 1.5 s. Zero rounds make a zero-length action whose update() does
    // nothing.
    return initDuration(action->duration() * float(times));
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    finished_ = 0;
    innerStarted_ = false;
}

// Works like Sequence::drive(): the flag goes up before start(), and false means the repeat was
// stopped from inside.
bool Repeat::drive(float local) {
    if (!innerStarted_) {
        innerStarted_ = true;
        inner_->start(target_);
        if (!target_) return false;
    }
    inner_->update(local);
    return target_ != nullptr;
}

void Repeat::update(float t) {
    if (times_ == 0 || !target_) return;
    float rounds = t * float(times_);
    // The number of rounds that should be complete by now. With 3 times, t = 0.5 is 1.5 rounds:
    // one is finished and the next is updated at 0.5. At t = 1.1 it is 3.3 rounds, but only two
    // count as complete and the last is driven to 1.3. A zero-length inner action runs all its
    // rounds in one update.
    unsigned want;
    if (t == 1.0f || inner_->duration() <= 0) {
        want = times_;
    } else if (t > 1.0f) {
        want = times_ - 1;  // overshoot stays in the last round
    } else {
        want = static_cast<unsigned>(std::clamp(std::floor(rounds), 0.0f, float(times_ - 1)));
    }
    // Finished rounds are not undone when an easing swings back; the current round then gets a
    // negative progress instead.
    want = std::max(want, finished_);
    while (finished_ < want) {
        if (!drive(1.0f)) return;
        innerStarted_ = false;
        inner_->stop();
        ++finished_;
    }
    if (finished_ >= times_) return;
    drive(rounds - float(finished_));
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    IntervalAction::stop();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    IntervalAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(IntervalAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createWith<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action) {
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    // Started here rather than on first use as in Repeat, because step() goes straight to the
    // inner action's own clock.
    inner_->start(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // The inner action may stop this loop while it steps, hence the test of target_ before each
    // round. A 0.1 s tick holds 100 rounds of 0.001 s, of which at most 64 restarts are made.
    for (int round = 0; round < kMaxRoundsPerStep && target_ && inner_->isDone(); ++round) {
        // Read before the restart, while the clock still belongs to the ended round: 0.6 s elapsed
        // of a 0.5 s action carries 0.1 s into the next.
        double over = inner_->elapsed() - double(inner_->duration());
        inner_->stop();
        inner_->start(target_);
        // A zero-length round runs once per tick. Otherwise the new round begins now (a loop shows its
        // first frame in the tick the last round ended) and the left-over time goes on.
        if (inner_->duration() <= 0) break;
        inner_->step(static_cast<float>(std::max(over, 0.0)));
    }
}

void RepeatForever::stop() {
    // Without a target the inner action is not running, so a repeated stop() does not reach it.
    if (target_) inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    IntervalAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace eng
