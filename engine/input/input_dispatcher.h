#pragma once
#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/key_state.h"

namespace eng {

class Node;

constexpr int kBackKeyCode = 6;

struct Touch {
    int id = 0;
    Vec2 location;       // design points, origin bottom-left
    Vec2 previous;       // location at the previous event of this touch
    Vec2 startLocation;  // where it began
};

// One-by-one touch listener bound to a node: it hears touches only while its node is running, ordered
// by the node's drawing order (topmost first). A touch claimed by onBegan (returning true) is followed by
// moved/ended/cancelled for that listener; a swallowing listener hides claimed touches from those below.
class TouchListener : public Ref {
  public:
    static TouchListener* create();
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
    void setSwallowTouches(bool s) { swallowTouches = s; }

  private:
    friend class InputDispatcher;
    TouchListener() = default;
    Node* node_ = nullptr;
    std::vector<int> claimed_;
    bool removed_ = false;
};

// Key releases go to the topmost running key listener only (so an open dialog eats the back key).
class KeyListener : public Ref {
  public:
    static KeyListener* create();
    std::function<void(int keyCode)> onKeyReleased;

  private:
    friend class InputDispatcher;
    KeyListener() = default;
    Node* node_ = nullptr;
    bool removed_ = false;
};

class InputDispatcher {
  public:
    void addTouchListener(TouchListener* l, Node* node);
    void addKeyListener(KeyListener* l, Node* node);
    void removeTouchListener(TouchListener* l);
    void removeKeyListener(KeyListener* l);
    void removeListenersOf(Node* node);
    void clear();

    // Entry points for the platform layer. Ignored while `blocked` (scene transitions).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyReleased(int keyCode);

    // The nodes of the live touch listeners, topmost first, and whether each swallows what it claims
    // (for keyboard focus: what a tap at a point would reach).
    struct ListenerNode {
        Node* node;
        bool swallows;
    };
    std::vector<ListenerNode> touchListenerNodes() const;

    // Steering, skill, pause and focus keys from the keyboard and gamepads.
    KeyState& keys() { return keys_; }

    void setBlocked(bool b) { blocked_ = b; }
    size_t touchListenerCount() const;
    size_t keyListenerCount() const;

    // The scene whose nodes decide drawing order (set by the director).
    void setRoot(Node* root) { root_ = root; }

  private:
    enum class Phase { Moved, Ended, Cancelled };
    void finish(int id, Vec2 location, Phase phase);
    std::vector<TouchListener*> touchOrder() const;
    template <class L>
    std::vector<L*> ordered(const std::vector<RefPtr<L>>& list) const;
    void compact();

    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
    struct Active {
        int id;
        Touch touch;
    };
    std::vector<Active> active_;
    KeyState keys_;
    Node* root_ = nullptr;
    bool blocked_ = false;
    int depth_ = 0;
};

}  // namespace eng
