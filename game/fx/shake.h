#pragma once
#include "engine/action/interval_action.h"
#include "engine/base/math.h"

// Jitters its target around where it stood, growing to full strength; stopping puts it back.
class Shake : public eng::IntervalAction {
  public:
    static Shake* create(float duration, float strength);
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void start(eng::Node* target) override;
    void update(float p) override;
    void stop() override;
    Shake* clone() const override;
    Shake* reverse() const override;

    eng::Vec2 startPosition;
    float strengthX = 0;
    float strengthY = 0;
    float duration = 0;
};
