/*
 * Moves the target by a fresh random offset on each update, measured from the position saved at
 * the start, so offsets do not add up.
 */
#include "game/fx/shake.h"

#include "engine/scene/node.h"
#include "game/core/game_random.h"

Shake* Shake::create(float d, float strength) {
    return createWithStrength(d, strength, strength);
}

Shake* Shake::createWithStrength(float d, float sx, float sy) {
    auto* s = new Shake();
    if (!s->initWithDuration(d, sx, sy)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Shake::initWithDuration(float d, float sx, float sy) {
    if (!initDuration(d)) return false;
    duration = d;
    strengthX = sx;
    strengthY = sy;
    return true;
}

void Shake::start(eng::Node* target) {
    IntervalAction::start(target);
    startPosition = target->position();
}

void Shake::update(float p) {
    if (!target_) return;
    // Jitter is looks only: it draws from the visual stream.
    float u = VisualRandom::unit();
    float v = VisualRandom::unit();
    // With strength 10, u = 0.75 and p = 0.5 this is (15 - 10) * 0.5 = 2.5; u = 0.5 gives no
    // shift.
    float dx = (u * 2 * strengthX - strengthX) * p;
    float dy = (v * 2 * strengthY - strengthY) * p;
    target_->setPosition(startPosition + eng::Vec2(dx, dy));
}

void Shake::stop() {
    // Done before the base class stop, while target_ is still at hand.
    if (target_) target_->setPosition(startPosition);
    IntervalAction::stop();
}

Shake* Shake::clone() const {
    return createWithStrength(duration, strengthX, strengthY);
}
// Random jitter has no direction to reverse, so this is a plain copy.
Shake* Shake::reverse() const {
    return createWithStrength(duration, strengthX, strengthY);
}
