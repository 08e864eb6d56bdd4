#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace eng {

ActionManager::Target* ActionManager::find(const Node* node) {
    for (auto& t : targets_)
        if (t.node == node) return &t;
    return nullptr;
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    for (auto& t : targets_)
        if (t.node == node) return &t;
    return nullptr;
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    Target* t = find(target);
    if (!t) {
        targets_.push_back({target, {}});
        t = &targets_.back();
    }
    t->actions.push_back({RefPtr<Action>(action)});
    action->start(target);
}

void ActionManager::remove(Action* action) {
    for (auto& t : targets_)
        for (auto& e : t.actions)
            if (e.action.get() == action && !e.dead) {
                e.dead = true;
                action->stop();
            }
    compact();
}

void ActionManager::removeAllFrom(Node* target) {
    if (Target* t = find(target)) {
        for (auto& e : t->actions)
            if (!e.dead) {
                e.dead = true;
                e.action->stop();
            }
    }
    compact();
}

int ActionManager::runningCount(const Node* target) const {
    const Target* t = find(target);
    if (!t) return 0;
    return static_cast<int>(
        std::count_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return !e.dead; }));
}

size_t ActionManager::totalCount() const {
    size_t n = 0;
    for (auto& t : targets_) n += static_cast<size_t>(runningCount(t.node));
    return n;
}

void ActionManager::update(float dt) {
    ++depth_;
    // Indices, not iterators: actions may add actions (to any node) or remove nodes while they run.
    for (size_t ti = 0; ti < targets_.size(); ++ti) {
        Node* node = targets_[ti].node;
        if (!node->isRunning()) continue;
        RefPtr<Node> keepNode(node);
        size_t n = targets_[ti].actions.size();
        for (size_t ai = 0; ai < n; ++ai) {
            Entry& e = targets_[ti].actions[ai];
            if (e.dead) continue;
            RefPtr<Action> keep = e.action;
            keep->step(dt);
            // step() may have stopped everything on this node (or removed it); re-read the entry.
            Entry& after = targets_[ti].actions[ai];
            if (!after.dead && keep->isDone()) {
                after.dead = true;
                keep->stop();
            }
            if (!node->isRunning()) break;
        }
    }
    --depth_;
    compact();
}

void ActionManager::clear() {
    for (auto& t : targets_)
        for (auto& e : t.actions)
            if (!e.dead) {
                e.dead = true;
                e.action->stop();
            }
    compact();
}

void ActionManager::compact() {
    if (depth_ > 0) return;
    for (auto& t : targets_)
        t.actions.erase(
            std::remove_if(t.actions.begin(), t.actions.end(), [](const Entry& e) { return e.dead; }),
            t.actions.end());
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.actions.empty(); }),
        targets_.end());
}

}  // namespace eng
