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
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::removeFromParent(bool cleanupToo) {
    if (parent_) parent_->removeChild(this, cleanupToo);
}

void Node::removeChild(Node* child, bool cleanupToo) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanupToo);
}

void Node::detachChild(size_t index, bool cleanupToo) {
    Node* child = children_[index];
    RefPtr<Node> keep(child);
    if (child->running_) child->exitTree();
    if (cleanupToo) child->cleanup();
    // The exit hook may have reshuffled the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupToo) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupToo);
}

void Node::removeAllChildren(bool cleanupToo) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanupToo);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children()) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::setLocalZ(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::onEnter() {
    running_ = true;
    // Copy: an enter hook may add or remove siblings.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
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
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

// --- geometry ---

void Node::setPosition(Vec2 p) {
    position_ = p;
    localDirty_ = true;
}
void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    localDirty_ = true;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    localDirty_ = true;
}
void Node::setRotation(float r) {
    rotation_ = r;
    localDirty_ = true;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    localDirty_ = true;
}

void Node::rebuildLocal() const {
    if (rotation_ != trigRotation_) {
        trigRotation_ = rotation_;
        sin_ = 0;
        cos_ = 1;
        if (rotation_ != 0) eng::detSinCos(degToRad(rotation_), sin_, cos_);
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

// The one drawing-order walk: children with negative z under their parent, the rest over it, each
// group in (z, arrival) order. Drawing and hit testing both go through it, so they cannot disagree.
template <class Child, class Self>
void Node::inDrawOrder(Child&& child, Self&& self) {
    sortChildren();
    size_t i = 0, n = children_.size();
    for (; i < n && children_[i]->localZ_ < 0; ++i) child(children_[i]);
    self();
    for (; i < n; ++i) child(children_[i]);
}

void Node::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    const Affine world = parentWorld * localTransform();
    // The children's own transforms first, in one run: the sines and cosines of turned children then
    // overlap in the processor instead of each waiting for the drawing around it.
    sortChildren();
    for (const Node* c : children_)
        if (c->localDirty_ && c->visible_) c->rebuildLocal();
    inDrawOrder([&](Node* c) { c->visit(r, world); }, [&] { draw(r, world); });
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    inDrawOrder([&](Node* c) { c->walkInDrawOrder(fn); }, [&] { fn(this); });
}

}  // namespace eng
