/*
 * Hands touches and key releases to listeners bound to scene nodes, topmost node first. A dispatch
 * takes a fresh list from ordered() and calls handlers with depth_ raised; removals made meanwhile
 * only set removed_, and compact() erases the flagged entries once depth_ is back to 0.
 * touchBegan() records a touch in active_ and notes the claims in the listeners, then finish()
 * serves the claimants alone. Node pointers are not owned here, so a node's listeners must be
 * removed before the node is destroyed.
 */
#include "engine/input/input_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

void InputDispatcher::addTouchListener(TouchListener* l, Node* node) {
    if (!l || !node) return;
    l->node_ = node;
    // Clears the mark of an earlier removal; with it still set, ordered() would skip the listener.
    l->removed_ = false;
    touchListeners_.emplace_back(l);
}

void InputDispatcher::addKeyListener(KeyListener* l, Node* node) {
    if (!l || !node) return;
    l->node_ = node;
    l->removed_ = false;
    keyListeners_.emplace_back(l);
}

void InputDispatcher::removeTouchListener(TouchListener* l) {
    for (auto& p : touchListeners_)
        if (p.get() == l) p->removed_ = true;
    compact();
}

void InputDispatcher::removeKeyListener(KeyListener* l) {
    for (auto& p : keyListeners_)
        if (p.get() == l) p->removed_ = true;
    compact();
}

void InputDispatcher::removeListenersOf(Node* node) {
    for (auto& p : touchListeners_)
        if (p->node_ == node) p->removed_ = true;
    for (auto& p : keyListeners_)
        if (p->node_ == node) p->removed_ = true;
    compact();
}

void InputDispatcher::clear() {
    for (auto& p : touchListeners_) p->removed_ = true;
    for (auto& p : keyListeners_) p->removed_ = true;
    active_.clear();
    keys_.clear();
    compact();
}

void InputDispatcher::compact() {
    // A handler can start another dispatch, so depth_ counts nesting and the outermost call does
    // the erasing.
    if (depth_ > 0) return;
    auto gone = [](const auto& p) { return p->removed_; };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), gone),
                          touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), gone),
                        keyListeners_.end());
}

size_t InputDispatcher::touchListenerCount() const {
    return touchListeners_.size();
}
size_t InputDispatcher::keyListenerCount() const {
    return keyListeners_.size();
}

template <class L>
std::vector<L*> InputDispatcher::ordered(const std::vector<RefPtr<L>>& list) const {
    // Topmost first: walk the running scene in drawing order, later nodes rank higher. Listeners of the
    // same node keep the order they were added in.
    std::unordered_map<const Node*, int> rank;
    // Without a root the ranks stay empty and no listener qualifies. Nodes A, B, C drawn in that
    // order get 0, 1, 2, so their listeners come out as C, B, A.
    if (root_) {
        int i = 0;
        root_->walkInDrawOrder([&](Node* n) { rank[n] = i++; });
    }
    std::vector<std::pair<int, L*>> live;
    for (auto& p : list) {
        if (p->removed_ || !p->node_->isRunning()) continue;
        auto it = rank.find(p->node_);
        // The node is running but the walk did not reach it, so its listener hears nothing.
        if (it == rank.end()) continue;
        live.push_back({it->second, p.get()});
    }
    std::stable_sort(live.begin(), live.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<L*> out;
    out.reserve(live.size());
    for (auto& [r, l] : live) out.push_back(l);
    return out;
}

std::vector<InputDispatcher::ListenerNode> InputDispatcher::touchListenerNodes() const {
    std::vector<ListenerNode> out;
    for (TouchListener* l : ordered(touchListeners_)) out.push_back({l->node_, l->swallowTouches});
    return out;
}

void InputDispatcher::touchBegan(int id, Vec2 location) {
    if (blocked_) return;
    Touch touch{id, location, location, location};
    // A reused id (the mouse is always 0) must not reach listeners that claimed an earlier touch.
    for (auto& p : touchListeners_) std::erase(p->claimed_, id);
    auto listeners = ordered(touchListeners_);
    std::vector<RefPtr<TouchListener>> keep(listeners.begin(), listeners.end());
    ++depth_;
    for (TouchListener* l : listeners) {
        // Checked again before each call, because an earlier handler in this loop may have removed
        // this listener or stopped its node.
        if (l->removed_ || !l->node_->isRunning() || !l->onBegan) continue;
        RefPtr<Node> keepNode(l->node_);
        // Each handler gets its own copy, so changes one makes to the Touch do not reach the next.
        Touch t = touch;
        if (l->onBegan(t)) {
            l->claimed_.push_back(id);
            // Listeners further down never see this touch begin, so they hold no claim and
            // finish() passes them over too.
            if (l->swallowTouches) break;
        }
    }
    --depth_;
    // Recorded even when nobody claimed it, replacing an older entry, so active_ holds at most one
    // touch per id.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; }),
                  active_.end());
    active_.push_back({id, touch});
    compact();
}

void InputDispatcher::touchMoved(int id, Vec2 location) {
    finish(id, location, Phase::Moved);
}
void InputDispatcher::touchEnded(int id, Vec2 location) {
    finish(id, location, Phase::Ended);
}
void InputDispatcher::touchCancelled(int id, Vec2 location) {
    finish(id, location, Phase::Cancelled);
}

void InputDispatcher::finish(int id, Vec2 location, Phase phase) {
    auto act = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; });
    // Moves and ends whose beginning was blocked, or was forgotten by clear(), are dropped here.
    if (act == active_.end()) return;
    Touch touch = act->touch;
    touch.previous = touch.location;
    touch.location = location;
    // The entry is settled before any handler runs, since a handler may change active_ and
    // invalidate act.
    if (phase == Phase::Moved)
        act->touch = touch;
    else
        active_.erase(act);
    // Claimed touches keep flowing during transitions so buttons never stick pressed.
    auto listeners = ordered(touchListeners_);
    std::vector<RefPtr<TouchListener>> keep(listeners.begin(), listeners.end());
    ++depth_;
    for (TouchListener* l : listeners) {
        auto c = std::find(l->claimed_.begin(), l->claimed_.end(), id);
        if (c == l->claimed_.end()) continue;
        // Dropped before the running check, so a listener stopped by an earlier handler does not
        // keep its claim.
        if (phase != Phase::Moved) l->claimed_.erase(c);
        if (l->removed_ || !l->node_->isRunning()) continue;
        RefPtr<Node> keepNode(l->node_);
        Touch t = touch;
        if (phase == Phase::Moved && l->onMoved) l->onMoved(t);
        if (phase == Phase::Ended && l->onEnded) l->onEnded(t);
        if (phase == Phase::Cancelled && l->onCancelled) l->onCancelled(t);
    }
    --depth_;
    compact();
}

void InputDispatcher::keyReleased(int keyCode) {
    if (blocked_) return;
    auto listeners = ordered(keyListeners_);
    // If the topmost listener has no handler, the release is dropped, not passed to the one below.
    if (listeners.empty() || !listeners.front()->onKeyReleased) return;
    RefPtr<KeyListener> keep(listeners.front());
    RefPtr<Node> keepNode(keep->node_);
    ++depth_;
    keep->onKeyReleased(keyCode);
    --depth_;
    compact();
}

}  // namespace eng
