#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_focus_point.h"

// Keyboard and gamepad focus over the buttons of the running scene (and the focus points of what is
// pressed without being a button): the arrows walk it to the nearest target that way, Confirm taps the
// focused one where it is drawn (so it presses exactly what a click there would). A focused button is
// shown a little larger, a focus point shows its mark.
class QalFocus {
  public:
    // The touch id the focus presses with.
    static constexpr int kFocusTouch = 0x40000001;
    static constexpr float kFocusScale = 1.15f;

    ~QalFocus() { Clear(); }

    // The buttons and focus points under root a tap could reach now: running, shown all the way up,
    // and not under a layer drawn above them that takes the touches there.
    static std::vector<eng::Node*> Reachable(eng::Node* root);
    // Where the focus taps a target, in design points: a button's centre, a focus point's place.
    static eng::Vec2 Centre(const eng::Node* target);

    // Walks the focus one step (dx, dy of -1, 0 or 1); the first step only shows the focus.
    void Move(eng::Node* root, int dx, int dy);
    // Taps the focused target; false when nothing reachable has the focus.
    bool Press(eng::Node* root);
    eng::Node* Focused() const { return focused_.get(); }
    // Drops the focus (and its enlargement or mark).
    void Clear();

  private:
    void focus(eng::Node* target);

    eng::WeakPtr<eng::Node> focused_;
    float focusedScale_ = 1;
};
