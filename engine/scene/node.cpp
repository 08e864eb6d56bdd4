#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/det_math.h"
#include "engine/input/input_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace eng {
namespace {
uint64_t g_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
    // Links held elsewhere must never outlive the node.
    for (Node* c : children_) {
        if (!c) continue;
        c->parent_ = nullptr;
        c->release();
    }
    Director& d = Director::get();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeAllFrom(this);
    d.input().removeListenersOf(this);
}

Node* Node::create() {
    return createWith<Node>();
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child->parent_ || child == this) return;
    // Holes are closed when the children are next sorted; one that is never drawn closes them here
    // before they outnumber the children.
    if (walking_ == 0 && holes_ > 16 && holes_ * 2 > children_.size()) closeHoles();
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    // The latest arrival drawing no lower than the last child keeps the order as it is.
    const bool inOrder = sorted_ == children_.size() && !resort_ &&
                         (children_.empty() || (children_.back() && children_.back()->localZ_ <= localZ));
    child->index_ = children_.size();
    children_.push_back(child);
    if (inOrder) sorted_ = children_.size();
    if (running_) child->onEnter();
}

void Node::removeFromParent(bool cleanupToo) {
    if (parent_) parent_->removeChild(this, cleanupToo);
}

void Node::removeChild(Node* child, bool cleanupToo) {
    if (!child || child->parent_ != this) return;
    detachChild(child->index_, cleanupToo);
}

void Node::detachChild(size_t index, bool cleanupToo) {
    Node* child = children_[index];
    RefPtr<Node> keep(child);
    if (child->running_) child->exitTree();
    if (cleanupToo) child->cleanup();
    // The exit hook may have moved the children, or taken this one out already.
    if (child->parent_ != this) return;
    children_[child->index_] = nullptr;
    ++holes_;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupToo) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupToo);
}

void Node::removeAllChildren(bool cleanupToo) {
    // Last stored first, and whatever the exit hooks add goes too.
    while (childCount() > 0) {
        size_t i = children_.size();
        while (!children_[i - 1]) --i;
        detachChild(i - 1, cleanupToo);
        if (walking_ > 0) continue;
        while (!children_.empty() && !children_.back()) {
            children_.pop_back();
            --holes_;
        }
        sorted_ = std::min(sorted_, children_.size());
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children()) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    if (holes_ == 0) return children_;
    // Only while a walk over them runs.
    walkView_ = liveChildren();
    return walkView_;
}

std::vector<Node*> Node::liveChildren() const {
    std::vector<Node*> live;
    live.reserve(children_.size() - holes_);
    for (Node* c : children_)
        if (c) live.push_back(c);
    return live;
}

void Node::closeHoles() const {
    if (holes_ == 0) return;
    size_t w = 0, keptSorted = 0, from = children_.size();
    for (size_t r = 0; r < children_.size(); ++r) {
        Node* c = children_[r];
        if (!c) continue;
        if (r < sorted_) ++keptSorted;
        if (w != r) from = std::min(from, w);
        children_[w++] = c;
    }
    children_.resize(w);
    holes_ = 0;
    sorted_ = keptSorted;
    reindexChildren(from);
}

void Node::reindexChildren(size_t from) const {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->index_ = i;
}

void Node::sortChildren() const {
    if (walking_ > 0) return;
    closeHoles();
    if (!resort_ && sorted_ == children_.size()) return;
    // Arrival breaks ties, so the order is total: sorting the late arrivals and merging them in gives
    // what sorting everything would.
    auto before = [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    };
    size_t from = 0;
    if (resort_) {
        std::stable_sort(children_.begin(), children_.end(), before);
    } else {
        auto mid = children_.begin() + std::ptrdiff_t(sorted_);
        std::stable_sort(mid, children_.end(), before);
        auto first = std::upper_bound(children_.begin(), mid, *mid, before);
        std::inplace_merge(first, mid, children_.end(), before);
        from = size_t(first - children_.begin());
    }
    resort_ = false;
    sorted_ = children_.size();
    reindexChildren(from);
}

void Node::setLocalZ(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) parent_->resort_ = true;
}

void Node::onEnter() {
    running_ = true;
    // Copy: an enter hook may add or remove siblings.
    std::vector<RefPtr<Node>> kids;
    kids.reserve(childCount());
    for (Node* c : children_)
        if (c) kids.emplace_back(c);
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> kids;
    kids.reserve(childCount());
    for (Node* c : children_)
        if (c) kids.emplace_back(c);
    for (auto& c : kids)
        if (c->parent_ == this) c->exitTree();
    running_ = false;
}

void Node::exitTree() {
    if (running_) onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    Director::get().input().removeListenersOf(this);
    std::vector<RefPtr<Node>> kids;
    kids.reserve(childCount());
    for (Node* c : children_)
        if (c) kids.emplace_back(c);
    for (auto& c : kids) c->cleanup();
}

// --- geometry ---

void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    localDirty_ = true;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    localDirty_ = true;
}

void Node::rebuildLocal() const {
    if (rotation_ != trigRotation_) {
        // Worked out in locals: read back from the members they would reach the multiplies late.
        float sine = 0, cosine = 1;
        if (rotation_ != 0) eng::detSinCos(degToRad(rotation_), sine, cosine);
        trigRotation_ = rotation_;
        sin_ = sine;
        cos_ = cosine;
    }
    const float c = cos_, s = sin_;
    // Clockwise rotation in a y-up space.
    Affine m{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0, 0};
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    local_ = m;
    localDirty_ = false;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

// --- scheduling ---

void Node::scheduleUpdate() {
    Director::get().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::get().scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::get().scheduler().schedule(this, std::move(fn), key, interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
    Director::get().scheduler().schedule(this, std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::get().scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return Director::get().scheduler().isScheduled(this, key);
}
void Node::unscheduleAll() {
    Director::get().scheduler().unscheduleAll(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    Director::get().actionManager().add(action, this);
    return action;
}
void Node::stopAction(Action* action) {
    Director::get().actionManager().remove(action);
}
void Node::stopAllActions() {
    Director::get().actionManager().removeAllFrom(this);
}
int Node::runningActionCount() const {
    return Director::get().actionManager().runningCount(this);
}

// --- drawing ---

void Node::rebuildChildTransforms() const {
    // The children's own transforms first, in one run, the sines and cosines of those that turned in
    // one run of their own before that: their series then overlap in the processor instead of each
    // waiting for the drawing around it. A walk already over these children keeps their holes open.
    thread_local std::vector<const Node*> turned;
    thread_local std::vector<float> angles, sines, cosines;
    turned.clear();
    angles.clear();
    for (const Node* c : children_) {
        if (!c || !c->localDirty_ || !c->visible_) continue;
        if (c->rotation_ != c->trigRotation_ && c->rotation_ != 0) {
            turned.push_back(c);
            angles.push_back(degToRad(c->rotation_));
        } else {
            c->rebuildLocal();
        }
    }
    if (turned.empty()) return;
    sines.resize(turned.size());
    cosines.resize(turned.size());
    detSinCos(angles.data(), sines.data(), cosines.data(), turned.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        const Node* c = turned[i];
        c->trigRotation_ = c->rotation_;
        c->sin_ = sines[i];
        c->cos_ = cosines[i];
        c->rebuildLocal();
    }
}

// The one drawing-order walk: children with negative z under their parent, the rest over it, each
// group in (z, arrival) order. Drawing and hit testing both go through it, so they cannot disagree.
// Children removed during the walk are passed over, and those added wait for the next one.
template <class Child, class Self>
void Node::inDrawOrder(Child&& child, Self&& self) {
    sortChildren();
    struct Walking {
        int& depth;
        explicit Walking(int& d) : depth(d) { ++depth; }
        ~Walking() { --depth; }
    } walking(walking_);
    size_t i = 0;
    const size_t n = children_.size();
    for (; i < n; ++i) {
        Node* c = children_[i];
        if (!c) continue;
        if (c->localZ_ >= 0) break;
        child(c);
    }
    self();
    for (; i < n; ++i)
        if (Node* c = children_[i]) child(c);
}

void Node::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    const Affine world = parentWorld * localTransform();
    if (children_.empty()) {
        draw(r, world);
        return;
    }
    sortChildren();
    rebuildChildTransforms();
    inDrawOrder([&](Node* c) { c->visit(r, world); }, [&] { draw(r, world); });
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    inDrawOrder([&](Node* c) { c->walkInDrawOrder(fn); }, [&] { fn(this); });
}

}  // namespace eng
