#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "ui/kit/qal_button.h"

// Keyboard and gamepad focus over the buttons of the running scene: the arrows walk it to the nearest
// button that way, Confirm taps the focused one where it is drawn (so it presses exactly what a click
// there would). The focused button is shown a little larger.
class QalFocus {
  public:
    // The touch id the focus presses with.
    static constexpr int kFocusTouch = 0x40000001;
    static constexpr float kFocusScale = 1.15f;

    ~QalFocus() { Clear(); }

    // The buttons under root a tap could reach now: running, shown all the way up, and not under a
    // layer drawn above them that takes the touches there.
    static std::vector<QalButton*> Reachable(eng::Node* root);
    // The centre of a button in design points.
    static eng::Vec2 Centre(const QalButton* button);

    // Walks the focus one step (dx, dy of -1, 0 or 1); the first step only shows the focus.
    void Move(eng::Node* root, int dx, int dy);
    // Taps the focused button; false when nothing reachable has the focus.
    bool Press(eng::Node* root);
    QalButton* Focused() const { return focused_.get(); }
    // Drops the focus (and its enlargement).
    void Clear();

  private:
    void focus(QalButton* button);

    eng::WeakPtr<QalButton> focused_;
    float focusedScale_ = 1;
};
