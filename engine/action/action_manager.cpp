#include "engine/action/action_manager.h"

#include <utility>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {

ActionManager::Target* ActionManager::find(const Node* node) {
    return const_cast<Target*>(std::as_const(*this).find(node));
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    if (!node || !node->hadActions_) return nullptr;
    // A node is listed at most once, and its slot is the one the index holds.
    if (size_t at = node->actionSlot_; at < targets_.size() && targets_[at].node == node)
        return &targets_[at];
    auto it = index_.find(node);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->owner_) {
        // Sharing one action object between nodes (or running it twice) would corrupt its state.
        log("ActionManager: an action already running on a node was run again; run a clone instead");
        return;
    }
    Target* t = find(target);
    if (!t) {
        target->actionSlot_ = uint32_t(targets_.size());
        index_.emplace(target, targets_.size());
        targets_.push_back({target, {}, 0});
        t = &targets_.back();
    }
    action->owner_ = target;
    target->hadActions_ = true;
    t->actions.push_back({RefPtr<Action>(action), depth_ > 0 ? pass_ : 0, false, false});
    ++t->live;
}

void ActionManager::retire(size_t target, size_t index) {
    Target& t = targets_[target];
    Entry& e = t.actions[index];
    if (e.dead) return;
    e.dead = true;
    --t.live;
    if (!t.queued) {
        t.queued = true;
        dirty_.push_back(target);
    }
    RefPtr<Action> keep = e.action;
    keep->owner_ = nullptr;
    if (e.started) keep->stop();  // may reach back into the manager; entries are only erased at depth 0
}

void ActionManager::remove(Action* action) {
    if (!action || !action->owner_) return;
    size_t ti = 0;
    if (auto it = index_.find(action->owner_); it != index_.end())
        ti = it->second;
    else
        return;
    ++depth_;
    for (size_t ai = 0; ai < targets_[ti].actions.size(); ++ai) {
        if (targets_[ti].actions[ai].action.get() == action) {
            retire(ti, ai);
            break;
        }
    }
    --depth_;
    compact();
}

void ActionManager::removeAllFrom(Node* target) {
    const Target* found = find(target);
    if (!found) return;
    const size_t ti = size_t(found - targets_.data());
    ++depth_;
    // By index: a stop() may add actions to this very node, which then stay.
    size_t n = targets_[ti].actions.size();
    for (size_t ai = 0; ai < n; ++ai) retire(ti, ai);
    --depth_;
    compact();
}

int ActionManager::runningCount(const Node* target) const {
    const Target* t = find(target);
    return t ? t->live : 0;
}

size_t ActionManager::totalCount() const {
    size_t n = 0;
    for (const auto& t : targets_) n += static_cast<size_t>(t.live);
    return n;
}

void ActionManager::update(float dt) {
    ++pass_;
    ++depth_;
    // Indices, not references: actions may add actions (to any node) or remove and destroy nodes while
    // they run. Targets added during the pass hold only new actions, which wait anyway.
    size_t targetCount = targets_.size();
    for (size_t ti = 0; ti < targetCount; ++ti) {
        // A node whose actions are all gone may already be destroyed: never touch it.
        if (targets_[ti].live == 0) continue;
        Node* node = targets_[ti].node;
        if (!node->isRunning()) continue;
        RefPtr<Node> keepNode(node);
        size_t n = targets_[ti].actions.size();

        for (size_t ai = 0; ai < n && node->isRunning(); ++ai) {
            Entry& e = targets_[ti].actions[ai];
            if (e.dead || e.started || e.addedPass == pass_) continue;
            e.started = true;
            RefPtr<Action> keep = e.action;
            keep->start(node);
        }
        for (size_t ai = 0; ai < n && node->isRunning(); ++ai) {
            RefPtr<Action> keep;
            {
                const Entry& e = targets_[ti].actions[ai];
                if (e.dead || !e.started) continue;
                keep = e.action;
            }
            keep->step(dt);
            // step() may have stopped this action, or everything on the node; re-read the entry.
            if (!targets_[ti].actions[ai].dead && keep->isDone()) retire(ti, ai);
        }
    }
    --depth_;
    compact();
}

void ActionManager::clear() {
    ++depth_;
    for (size_t ti = 0; ti < targets_.size(); ++ti) {
        for (size_t ai = 0; ai < targets_[ti].actions.size(); ++ai) retire(ti, ai);
    }
    --depth_;
    compact();
}

void ActionManager::compact() {
    if (depth_ > 0) return;
    while (!dirty_.empty()) {
        // Released only once the lists are consistent: a released action may free a node, whose
        // removal comes back here.
        std::vector<RefPtr<Action>> released;
        ++depth_;
        std::vector<size_t> work;
        work.swap(dirty_);
        for (size_t ti : work) {
            Target& t = targets_[ti];
            t.queued = false;
            if (t.live == 0) {
                if (t.node) {
                    index_.erase(t.node);
                    t.node = nullptr;
                    ++holes_;
                }
                for (auto& e : t.actions) released.push_back(std::move(e.action));
                t.actions.clear();
                continue;
            }
            size_t keep = 0;
            for (size_t i = 0; i < t.actions.size(); ++i) {
                if (t.actions[i].dead) {
                    released.push_back(std::move(t.actions[i].action));
                    continue;
                }
                if (keep != i) t.actions[keep] = std::move(t.actions[i]);
                ++keep;
            }
            t.actions.resize(keep);
        }
        if (holes_ > 64 && holes_ * 2 > targets_.size()) squeeze();
        --depth_;
    }
}

void ActionManager::squeeze() {
    size_t w = 0;
    for (size_t r = 0; r < targets_.size(); ++r) {
        if (!targets_[r].node) continue;
        if (w != r) {
            targets_[w] = std::move(targets_[r]);
            index_[targets_[w].node] = w;
            targets_[w].node->actionSlot_ = uint32_t(w);
        }
        ++w;
    }
    targets_.resize(w);
    holes_ = 0;
}

}  // namespace eng
