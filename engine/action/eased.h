#pragma once
#include "engine/action/interval_action.h"

namespace eng {

enum class Ease { BackIn, BackOut, BackInOut, SineIn, SineOut };

// The curve at t; 0 maps to 0 and 1 to exactly 1. Back curves leave 0..1 on the way (overshoot).
float easeValue(Ease ease, float t);

// Runs an action along an easing curve. The eased progress, even outside 0..1, goes to the inner action
// (through sequences to their items), so a back-eased scale pops past its target and settles.
class Eased : public IntervalAction {
  public:
    static Eased* create(Ease ease, IntervalAction* action);
    bool init(Ease ease, IntervalAction* action);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Eased* clone() const override;
    // The inner action reversed, along the mirrored curve (back-in for back-out and so on).
    Eased* reverse() const override;
    Ease ease() const { return ease_; }

  private:
    Ease ease_ = Ease::SineIn;
    RefPtr<IntervalAction> inner_;
};

}  // namespace eng
