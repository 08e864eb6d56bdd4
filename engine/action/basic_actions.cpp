/*
 * Changes one property of a node (position, scale, rotation, opacity, colour or visibility) from a
 * progress value t, or calls a function once. The init methods keep the parameters and set the
 * duration, start() samples the node, and update(t) works out the new value from that sample, so
 * start() has to come first. MoveBy, MoveTo and RotateBy take in changes others make to the node
 * meanwhile, while the rest write absolute values over them. Progress may leave 0..1 under an
 * easing, which is why exact 1 is often treated apart from overshoot. Clones are rebuilt from the
 * parameters, so they carry no running state.
 */
#include "engine/action/basic_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace eng {
namespace {

// Overshooting progress can leave the byte range, so the rounded value is clamped before the cast.
// From 200 to 250 at t = 1.2 gives 260, which is stored as 255; a bare cast would wrap it to 4.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float v = float(from) + (float(to) - float(from)) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createWith<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initDuration(duration);
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    // With both equal, the first update() counts only movement made since this point as foreign.
    origin_ = previous_ = target->position();
}

// Example in x: start at 10, delta 100. At t = 0.1 the node is set to 20. Game code then pushes it
// to 25, so at t = 0.2 the origin becomes 15 and the node goes to 35: 20 from this move and 5 from
// the push.
void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step is folded into our origin, so it is kept.
    origin_ += target_->position() - previous_;
    Vec2 p = origin_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveBy* MoveBy::clone() const {
    return create(duration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration(), -delta_);
}

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    return createWith<MoveTo>(duration, destination);
}

bool MoveTo::init(float duration, Vec2 destination) {
    destination_ = destination;
    // The real delta is unknown until start() sees where the node is, so zero stands in for it.
    return MoveBy::init(duration, {0, 0});
}

void MoveTo::start(Node* target) {
    // Taken anew on each start, so a second run from the destination has nothing left to cover.
    // Pushes by others during the move still add up: aiming at 100 with a foreign push of 5 ends
    // at 105.
    delta_ = destination_ - target->position();
    MoveBy::start(target);
}

MoveTo* MoveTo::clone() const {
    return create(duration(), destination_);
}

// --- ScaleTo ---

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createWith<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    toX_ = scaleX;
    toY_ = scaleY;
    return initDuration(duration);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setScale(toX_, toY_);  // exact end value
        return;
    }
    // There is no clamp, so overshoot shows: from 1 to 2 at t = 1.1 the scale is 2.1.
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration(), toX_, toY_);
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float angle) {
    return createWith<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
    to_ = angle;
    return initDuration(duration);
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->rotation();
    // fmod keeps the sign and leaves less than a full turn either way; the two corrections then
    // bring it into -180..180. From 350 to 10 the difference is -340, which becomes +20. A
    // difference of exactly 180 or -180 keeps its direction.
    float diff = std::fmod(to_ - from_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The last step lands on `to_` itself, a whole number of turns from where the turn went: same picture.
    target_->setRotation(t == 1.0f ? to_ : from_ + diff_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration(), to_);
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createWith<RotateBy>(duration, angle);
}

bool RotateBy::init(float duration, float angle) {
    angle_ = angle;
    return initDuration(duration);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    origin_ = previous_ = target->rotation();
}

// Same bookkeeping as MoveBy::update(). The angle is not reduced to one turn, so 720 really spins
// the node twice.
void RotateBy::update(float t) {
    if (!target_) return;
    origin_ += target_->rotation() - previous_;
    float r = origin_ + angle_ * t;
    target_->setRotation(r);
    previous_ = r;
}

RotateBy* RotateBy::clone() const {
    return create(duration(), angle_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration(), -angle_);
}

// --- fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWith<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initDuration(duration);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
    return create(duration(), to_);
}

FadeIn* FadeIn::create(float duration) {
    // Only the end value is fixed: the fade begins at whatever opacity the node has at start, not
    // at 0.
    return createWith<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(duration());
}

// The opposite fade runs to 0, not back to the opacity this one happened to start from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration());
}

FadeOut* FadeOut::create(float duration) {
    return createWith<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(duration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration());
}

// --- TintTo ---

TintTo* TintTo::create(float duration, Color3B color) {
    return createWith<TintTo>(duration, color);
}

bool TintTo::init(float duration, Color3B color) {
    to_ = color;
    return initDuration(duration);
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const {
    return create(duration(), to_);
}

// --- Blink ---

Blink* Blink::create(float duration, int times) {
    return createWith<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    // With a count of 0 update() leaves the node alone and the action merely takes its time; this
    // also keeps the division for the slice away from zero.
    times_ = std::max(0, times);
    return initDuration(duration);
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    // The end needs its own case: the remainder at t = 1 can come out as 0, which would leave the
    // node hidden.
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    // Each blink is a hidden first half and a shown second half.
    float slice = 1.0f / float(times_);
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.8 leaves 0.3, past the
    // 0.25 middle, shown. The shown half applies even to a node that was hidden at start.
    float within = std::fmod(std::max(t, 0.0f), slice);
    target_->setVisible(within > slice * 0.5f);
}

// A blink cut short in a hidden half must not leave the node invisible. The restore comes before
// the base stop(), while the target is still at hand.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    IntervalAction::stop();
}

Blink* Blink::clone() const {
    return create(duration(), times_);
}

// --- Delay ---

Delay* Delay::create(float duration) {
    return createWith<Delay>(duration);
}

Delay* Delay::clone() const {
    return create(duration());
}

// --- Call ---

Call* Call::create(std::function<void()> fn) {
    // One of the two functions is left empty, and update() picks whichever is set.
    return createWith<Call>(std::move(fn), std::function<void(Node*)>());
}

Call* Call::createWithTarget(std::function<void(Node*)> fn) {
    return createWith<Call>(std::function<void()>(), std::move(fn));
}

bool Call::init(std::function<void()> fn, std::function<void(Node*)> withTarget) {
    fn_ = std::move(fn);
    withTarget_ = std::move(withTarget);
    return initDuration(0);
}

void Call::start(Node* target) {
    IntervalAction::start(target);
    // Lets a repeated or restarted call fire again in its next run.
    done_ = false;
}

void Call::update(float) {
    if (done_ || !target_) return;
    // Set before the call, so an update() arriving from inside the function cannot run it a second
    // time.
    done_ = true;
    // Keep ourselves and the functions alive: the call may stop this action or destroy its target.
    RefPtr<Call> self(this);
    Node* node = target_;
    if (fn_) {
        fn_();
    } else if (withTarget_) {
        withTarget_(node);
    }
}

Call* Call::clone() const {
    // Skips both create functions because each of them fills only one slot; this way the clone
    // gets a copy of whichever is set.
    return createWith<Call>(fn_, withTarget_);
}

}  // namespace eng
