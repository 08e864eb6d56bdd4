#include "ui/kit/qal_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"

namespace {

bool shown(const eng::Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// Whether the node's own rectangle holds a design point; a node without a size (a whole-screen
// catcher such as a modal layer) holds every point.
bool holds(eng::Node* n, eng::Vec2 p) {
    // Regions that overlap say themselves which points they take.
    for (eng::Node* c : n->children())
        if (auto* point = dynamic_cast<QalFocusPoint*>(c); point && point->HasHitTest())
            return point->Hits(p);
    const eng::Size& s = n->contentSize();
    if (s.width <= 0 || s.height <= 0) return true;
    eng::Vec2 local = n->convertToNodeSpace(p);
    return eng::Rect(0, 0, s.width, s.height).contains(local);
}

}  // namespace

eng::Vec2 QalFocus::Centre(const eng::Node* target) {
    if (dynamic_cast<const QalFocusPoint*>(target)) return target->convertToWorldSpace({0, 0});
    const eng::Size& s = target->contentSize();
    return target->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

std::vector<eng::Node*> QalFocus::Reachable(eng::Node* root) {
    std::vector<eng::Node*> out;
    if (!root) return out;
    // Each target with the node whose listener takes its tap.
    std::vector<std::pair<eng::Node*, eng::Node*>> all;
    root->walkInDrawOrder([&](eng::Node* n) {
        if (!n->isRunning() || !shown(n)) return;
        if (dynamic_cast<QalButton*>(n))
            all.push_back({n, n});
        else if (dynamic_cast<QalFocusPoint*>(n) && n->parent())
            all.push_back({n, n->parent()});
    });
    const auto listeners = eng::Director::get().input().touchListenerNodes();
    for (auto [target, owner] : all) {
        eng::Vec2 c = Centre(target);
        for (const auto& l : listeners) {
            if (l.node == owner) {
                out.push_back(target);
                break;
            }
            if (l.swallows && shown(l.node) && holds(l.node, c)) break;
        }
    }
    return out;
}

void QalFocus::focus(eng::Node* target) {
    Clear();
    if (!target) return;
    focused_ = target;
    if (auto* point = dynamic_cast<QalFocusPoint*>(target)) {
        point->SetFocused(true);
        return;
    }
    focusedScale_ = target->scale();
    target->setScale(focusedScale_ * kFocusScale);
}

void QalFocus::Clear() {
    if (eng::Node* n = focused_.get()) {
        if (auto* point = dynamic_cast<QalFocusPoint*>(n))
            point->SetFocused(false);
        else
            n->setScale(focusedScale_);
    }
    focused_.reset();
}

void QalFocus::Move(eng::Node* root, int dx, int dy) {
    std::vector<eng::Node*> buttons = Reachable(root);
    if (buttons.empty()) {
        Clear();
        return;
    }
    eng::Node* from = focused_.get();
    if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end()) {
        // The first press shows the focus on the button nearest the top left.
        auto first = std::min_element(buttons.begin(), buttons.end(), [](eng::Node* a, eng::Node* b) {
            eng::Vec2 pa = Centre(a), pb = Centre(b);
            return pa.x - pa.y * 2 < pb.x - pb.y * 2;
        });
        focus(*first);
        return;
    }
    // The nearest button in that direction, a step off the line costing double.
    eng::Vec2 at = Centre(from);
    eng::Node* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (eng::Node* b : buttons) {
        if (b == from) continue;
        eng::Vec2 d = Centre(b) - at;
        float along = d.x * float(dx) + d.y * float(-dy);  // design y runs up, the Up key is dy -1
        if (along <= 1) continue;
        float across = dx != 0 ? std::fabs(d.y) : std::fabs(d.x);
        float cost = along + 2 * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    if (best) focus(best);
}

bool QalFocus::Press(eng::Node* root) {
    eng::Node* b = focused_.get();
    if (!b) return false;
    std::vector<eng::Node*> buttons = Reachable(root);
    if (std::find(buttons.begin(), buttons.end(), b) == buttons.end()) {
        Clear();
        return false;
    }
    eng::RefPtr<eng::Node> keep(b);
    eng::Vec2 c = Centre(b);
    Clear();  // the press scales the button itself
    eng::InputDispatcher& in = eng::Director::get().input();
    in.touchBegan(kFocusTouch, c);
    in.touchEnded(kFocusTouch, c);
    // Still there and reachable (a switch, a page button): the focus stays on it.
    buttons = Reachable(root);
    if (std::find(buttons.begin(), buttons.end(), b) != buttons.end()) focus(b);
    return true;
}
