/*
 * Wraps an interval action and bends its progress: update() sends t through a curve and passes the
 * result to the inner action, while start() and stop() reach both. Timing belongs to the wrapper,
 * which takes over the inner duration in init().
 */
#include "engine/action/eased.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/base/math.h"

namespace eng {
namespace {

constexpr float kBack = 1.70158f;  // about 10% overshoot

float backIn(float t) {
    // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kBack + 1.0f) * t - kBack);
}

float backOut(float t) {
    float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}

float backInOut(float t) {
    const float s = kBack * 1.525f;
    float u = t * 2.0f;
    // The halves join at 0.5: t = 0.5 makes u = 1, which falls through to u = -1 and 0.5 * (-1 +
    // 2).
    if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

Ease mirrored(Ease e) {
    switch (e) {
        case Ease::BackIn:
            return Ease::BackOut;
        case Ease::BackOut:
            return Ease::BackIn;
        case Ease::SineIn:
            return Ease::SineOut;
        case Ease::SineOut:
            return Ease::SineIn;
        case Ease::BackInOut:
            break;
    }
    return e;
}

}  // namespace

float easeValue(Ease ease, float t) {
    // Exact ends: sequences treat 1 as "everything has run".
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    switch (ease) {
        case Ease::BackIn:
            return backIn(t);
        case Ease::BackOut:
            return backOut(t);
        case Ease::BackInOut:
            return backInOut(t);
        case Ease::SineIn:
            return 1.0f - eng::detCos(t * kPi * 0.5f);
        case Ease::SineOut:
            return eng::detSin(t * kPi * 0.5f);
    }
    return t;
}

Eased* Eased::create(Ease ease, IntervalAction* action) {
    if (!action) {
        log("Eased: no action to ease");
        return nullptr;
    }
    return createWith<Eased>(ease, action);
}

bool Eased::init(Ease ease, IntervalAction* action) {
    if (!action) return false;
    ease_ = ease;
    inner_ = action;
    return initDuration(action->duration());
}

void Eased::start(Node* target) {
    IntervalAction::start(target);
    inner_->start(target);
}

void Eased::update(float t) {
    if (target_) inner_->update(easeValue(ease_, t));
}

void Eased::stop() {
    if (target_) inner_->stop();
    IntervalAction::stop();
}

Eased* Eased::clone() const {
    // The inner action is cloned too, so the copy does not share its running state.
    return create(ease_, inner_->clone());
}

Eased* Eased::reverse() const {
    IntervalAction* r = inner_->reverse();
    // Mirroring retraces the same motion, since backOut(t) equals 1 - backIn(1 - t). An inner
    // action without a reverse yields null here as well.
    return r ? create(mirrored(ease_), r) : nullptr;
}

}  // namespace eng
