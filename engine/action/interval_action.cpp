/*
 * Turns tick time into progress: start() zeroes the clock, and each step() adds its seconds and
 * calls update() with the elapsed share of the duration.
 */
#include "engine/action/interval_action.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Tick sums like 60 x (1/60) must count as a whole second.
constexpr double kDoneSlack = 1e-6;
}  // namespace

bool IntervalAction::initDuration(float seconds) {
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    elapsed_ = 0;
    return true;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

void IntervalAction::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // Asking isDone() first keeps a duration of 0 away from the division.
    float t = isDone() ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

bool IntervalAction::isDone() const {
    return elapsed_ >= static_cast<double>(duration_) - kDoneSlack;
}

}  // namespace eng
