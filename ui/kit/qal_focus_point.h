#pragma once
#include <functional>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

// A place the keyboard focus can take on something that is not a button (a region of the stage map):
// a child of the node whose touch listener acts, placed where a tap on that node lands. The focus
// presses it by tapping there and shows its mark while it has the focus.
class QalFocusPoint : public eng::Node {
  public:
    static QalFocusPoint* create();

    // Shown only while the point has the focus; the point does not own it.
    void SetMark(eng::Node* mark);
    // Which design points the owner's touch takes, when that is not its whole rectangle (regions
    // that overlap): the focus asks it whether the owner hides a point behind it.
    void SetHitTest(std::function<bool(eng::Vec2)> hits) { hits_ = std::move(hits); }
    bool Hits(eng::Vec2 world) const;
    bool HasHitTest() const { return bool(hits_); }

    void SetFocused(bool focused);
    bool IsFocused() const { return focused_; }

  private:
    eng::WeakPtr<eng::Node> mark_;
    std::function<bool(eng::Vec2)> hits_;
    bool focused_ = false;
};
