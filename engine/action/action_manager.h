#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace eng {

class Node;

// Runs every action of every running node once per tick. Actions start in the first tick their node
// runs (all of a node's new actions start before any of them steps, so they see the same state); actions
// added while the manager runs wait for the next tick. A finished action leaves its node's count in the
// tick it finishes; actions of a node that is not running wait.
class ActionManager {
  public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAllFrom(Node* target);
    int runningCount(const Node* target) const;
    size_t totalCount() const;
    void update(float dt);
    void clear();

  private:
    struct Entry {
        RefPtr<Action> action;
        uint64_t addedPass = 0;  // the update pass it was added in; 0 when added between passes
        bool started = false;
        bool dead = false;
    };
    struct Target {
        Node* node;  // null once its actions are all gone: a hole until the list is squeezed
        std::vector<Entry> actions;
        int live = 0;
        bool queued = false;  // listed in dirty_
    };
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    // Marks the entry dead and calls stop() when it had started; the entry stays until compact().
    void retire(size_t target, size_t index);
    // Drops the dead entries and emptied targets of the targets retired since the last compact(); only
    // those are visited, so removing one node's actions costs the same however many nodes run.
    void compact();
    // Closes the holes left by emptied targets, keeping the order of the rest.
    void squeeze();

    std::vector<Target> targets_;  // insertion order, so ticks are deterministic
    std::unordered_map<const Node*, size_t> index_;
    std::vector<size_t> dirty_;  // targets with dead entries
    size_t holes_ = 0;
    uint64_t pass_ = 0;
    int depth_ = 0;
};

}  // namespace eng
