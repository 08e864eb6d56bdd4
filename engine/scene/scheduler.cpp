/*
 * Runs interval timers and per-node updates from two lists, with a map that records what each node
 * has in them. Callbacks may add and remove entries while a list is being walked, so removal only
 * marks an entry dead and compaction waits until depth_ is back to zero. Entries hold bare node
 * pointers, so a node must be unscheduled before it is destroyed; ~Node does that through
 * unscheduleAll.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace eng {
namespace {
// Tick sums of 1/60 land a hair under round intervals (6 ticks vs 0.1 s); don't lose a tick to that.
constexpr double kSlack = 1e-5;
}  // namespace

// The early return keeps a second kill from lowering the count twice. The node's record is erased
// with its last timer or update, so having a record means having something scheduled.
void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    timersDirty_ = true;
    auto it = live_.find(t.node);
    if (it == live_.end()) return;
    --it->second.timers;
    if (it->second.timers == 0 && !it->second.update) live_.erase(it);
}

void Scheduler::killUpdate(const Node* node) {
    auto it = live_.find(node);
    if (it == live_.end() || !it->second.update) return;
    // The stored place is right because compactUpdates rewrites it for every entry it moves.
    updates_[it->second.updateAt].dead = true;
    ++deadUpdates_;
    it->second.update = false;
    if (it->second.timers == 0) live_.erase(it);
}

bool Scheduler::hasAny(const Node* node) const {
    return live_.count(node) != 0;
}

void Scheduler::scheduleUpdate(Node* node) {
    if (isUpdateScheduled(node)) return;
    if (node) node->hadTimers_ = true;
    // A dead entry is not revived: a node that unschedules and schedules again goes to the end of
    // the order.
    Live& l = live_[node];
    l.update = true;
    l.updateAt = updates_.size();
    updates_.push_back({node});
}

void Scheduler::unscheduleUpdate(Node* node) {
    killUpdate(node);
    compact();
}

bool Scheduler::isUpdateScheduled(Node* node) const {
    auto it = live_.find(node);
    return it != live_.end() && it->second.update;
}

void Scheduler::schedule(Node* node, std::function<void(float)> fn, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    unschedule(node, key);
    auto t = std::make_unique<Timer>();
    t->node = node;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0 ? 0 : interval;
    t->delay = delay;
    t->repeat = repeat;
    // A positive delay replaces the first interval: delay 0.5 with interval 0.1 is due at 0.5 s,
    // then 0.1 s after that call.
    t->waitingDelay = delay > 0;
    timers_.push_back(std::move(t));
    if (node) node->hadTimers_ = true;
    ++live_[node].timers;
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    auto it = live_.find(node);
    if (it == live_.end() || it->second.timers == 0) return;
    for (auto& t : timers_)
        if (t->node == node && t->key == key) kill(*t);
    compact();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    auto it = live_.find(node);
    if (it == live_.end() || it->second.timers == 0) return false;
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->node == node && t->key == key && !t->dead; });
}

void Scheduler::unscheduleAll(Node* node) {
    if (!node || !node->hadTimers_) return;
    auto it = live_.find(node);
    if (it == live_.end()) return;
    if (it->second.timers > 0)
        for (auto& t : timers_)
            if (t->node == node) kill(*t);
    killUpdate(node);
    compact();
}

void Scheduler::clear() {
    for (auto& t : timers_) kill(*t);
    for (auto& u : updates_)
        if (!u.dead) killUpdate(u.node);
    compact();
    if (depth_ == 0) compactUpdates();
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    compactTimers();
    // Dead updates cost nothing where they are but room; drop them before they outnumber the rest.
    if (deadUpdates_ > 64 && deadUpdates_ * 2 > updates_.size()) compactUpdates();
}

void Scheduler::compactTimers() {
    if (!timersDirty_) return;
    timersDirty_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
}

// Slides live entries down in order: with live, dead, live, the third moves to place 1 and its
// record follows. It must not run during a walk, whose index would then skip entries.
void Scheduler::compactUpdates() {
    if (deadUpdates_ == 0) return;
    deadUpdates_ = 0;
    size_t w = 0;
    for (size_t r = 0; r < updates_.size(); ++r) {
        if (updates_[r].dead) continue;
        if (w != r) {
            updates_[w] = updates_[r];
            live_[updates_[w].node].updateAt = w;
        }
        ++w;
    }
    updates_.resize(w);
}

void Scheduler::runTimers(float dt) {
    ++depth_;
    // Timers added by callbacks during this pass start counting next tick.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // Timers are held by pointer, so t stays valid when a callback makes timers_ grow.
        Timer* t = timers_[i].get();
        if (t->dead || !t->node->isRunning()) continue;
        t->elapsed += dt;
        double due = t->waitingDelay ? t->delay : t->interval;
        if (t->elapsed + kSlack < due) continue;
        float passed = static_cast<float>(t->elapsed);
        // The overshoot is not carried over: at 0.04 s ticks, a 0.1 s interval fires after 0.12 s
        // and counts from zero again.
        t->elapsed = 0;
        t->waitingDelay = false;
        ++t->calls;
        // With repeat 2, calls reaches 3 on the third call, which is the last.
        bool last = t->repeat != kRepeatForever && t->calls > t->repeat;
        if (last) kill(*t);
        // The callback may drop the last other reference to its node; this one holds off the
        // destructor until the call has returned.
        RefPtr<Node> keep(t->node);
        // Copy: the callback may unschedule or replace its own timer.
        auto fn = t->fn;
        fn(passed);
    }
    --depth_;
    compact();
}

void Scheduler::runUpdates(float dt) {
    ++depth_;
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        if (updates_[i].dead) continue;
        // Copied out because update() may schedule another node and move updates_ in memory.
        Node* node = updates_[i].node;
        if (!node->isRunning()) continue;
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    --depth_;
    compact();
    if (depth_ == 0) compactUpdates();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

size_t Scheduler::updateCount() const {
    return updates_.size() - deadUpdates_;
}

}  // namespace eng
