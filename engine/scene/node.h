#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace eng {

class Action;
class Renderer;

constexpr int kNoTag = -1;
constexpr unsigned kRepeatForever = 0xffffffffu;

// A scene-graph node. Coordinates in points, origin bottom-left of the parent's space, rotation in
// clockwise degrees, anchor as a fraction of the content size. Opacity and colour apply to this node only.
class Node : public Ref {
  public:
    static Node* create();
    virtual bool init() { return true; }

    // --- hierarchy ---
    virtual void addChild(Node* child, int localZ = 0, int tag = kNoTag);
    // Exit runs first (with the parent still reachable); cleanup stops the subtree's actions, timers,
    // updates and listeners. Safe from inside any callback of the removed node.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& children() const;  // in drawing order
    size_t childCount() const { return children_.size() - holes_; }
    Node* parent() const { return parent_; }

    // --- lifecycle ---
    // Overrides must call the base version.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Runs onExit if the node is running; never twice.
    void exitTree();

    // --- geometry ---
    const Vec2& position() const { return position_; }
    void setPosition(Vec2 p) {
        position_ = p;
        localDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    const Vec2& anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    const Size& contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise) {
        rotation_ = degreesClockwise;
        localDirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        localDirty_ = true;
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }

    Affine nodeToParentTransform() const { return localTransform(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(Vec2 p) const { return nodeToWorldTransform().apply(p); }
    Vec2 convertToNodeSpace(Vec2 p) const { return worldToNodeTransform().apply(p); }

    // --- appearance ---
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    int localZ() const { return localZ_; }
    void setLocalZ(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- per-tick work (idle while the node is not running or the director is paused) ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // The callback gets the time since its previous call; the first call comes one interval (or the
    // delay, if given) after scheduling; repeat r means r + 1 calls. Scheduling a key again replaces it.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    int runningActionCount() const;

    // --- drawing ---
    virtual void visit(Renderer& r, const Affine& parentWorld);
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/) {}
    // The drawing order (topmost last) for the input dispatcher; unlike visit it skips nothing.
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

    Node();
    ~Node() override;

  protected:
    // Closes the holes and puts the children in (z, arrival) order, unless a walk over them is under
    // way (then the next one does).
    void sortChildren() const;
    // The transform to the parent's space, rebuilt only after a change of geometry.
    const Affine& localTransform() const {
        if (localDirty_) rebuildLocal();
        return local_;
    }

  private:
    void rebuildLocal() const;
    // The dirty transforms of the visible children, rebuilt before they are drawn.
    void rebuildChildTransforms() const;
    void detachChild(size_t index, bool cleanup);
    // Closes the holes left by removals, keeping the order.
    void closeHoles() const;
    void reindexChildren(size_t from) const;
    // The children with the holes left out, in their stored order.
    std::vector<Node*> liveChildren() const;
    // Calls child(c) for the children under this node, then self(), then child(c) for those over it.
    template <class Child, class Self>
    void inDrawOrder(Child&& child, Self&& self);

    // What drawing reads of every node each frame comes first, together, so that a scene of
    // thousands of sprites is walked through few cache lines.
    // In drawing order once settled. A removed child leaves a hole (null) that the next settle closes,
    // so that removing one of thousands costs nothing; children added since the last settle wait
    // behind the sorted ones.
    mutable std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    mutable Affine local_;
    mutable bool localDirty_ = true;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    // The sine and cosine of trigRotation_ degrees: a node that moves or scales without turning keeps them.
    mutable float trigRotation_ = 0, sin_ = 0, cos_ = 1;
    int localZ_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> walkView_;  // children() while a walk holds the holes open
    mutable size_t holes_ = 0;
    mutable size_t sorted_ = 0;    // leading children known to be in order
    mutable bool resort_ = false;  // a child's z changed: sort them all
    mutable int walking_ = 0;      // > 0 while a drawing-order walk runs over the children
    mutable size_t index_ = 0;     // where this node stands in its parent's children
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool running_ = false;
    // Set for good once the action manager or the scheduler first takes the node: one that never had
    // actions or timers leaves without looking itself up there.
    bool hadActions_ = false;
    bool hadTimers_ = false;
    // Where the action manager last listed the node's actions: checked before use, so a stale one only
    // costs the lookup it saves.
    uint32_t actionSlot_ = 0;
    friend class ActionManager;
    friend class Scheduler;
};

}  // namespace eng
