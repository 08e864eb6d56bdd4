#pragma once
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/ref.h"

namespace eng {

class Node;

// Runs every action of every running node once per tick. A finished action leaves its node's count in
// the tick it finishes; actions of a node that is not running wait.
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
        bool dead = false;
    };
    struct Target {
        Node* node;
        std::vector<Entry> actions;
    };
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    void compact();

    std::vector<Target> targets_;  // insertion order, so ticks are deterministic
    int depth_ = 0;
};

}  // namespace eng
