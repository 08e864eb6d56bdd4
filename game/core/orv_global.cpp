/*
 * Builds the process-wide context on first use, reading the screen geometry then, and solves the
 * swept point-against-ellipse test. That test is static and uses none of the context's state.
 */
#include "game/core/orv_global.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "engine/scene/director.h"

OrvGlobal* OrvGlobal::shared() {
    // Lives for the process and is never added to a scene.
    static OrvGlobal* instance = [] {
        auto* g = new OrvGlobal();
        g->init();
        return g;
    }();
    return instance;
}

bool OrvGlobal::init() {
    eng::Director& d = eng::Director::get();
    visibleSize = d.visibleSize();
    visibleOrigin = d.visibleOrigin();
    screenCenter = visibleOrigin + Vec2(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
    return true;
}

bool OrvGlobal::movingPointHitMovingEllipse(Vec2& start, Vec2& move, Vec2& centre, float a, float b,
                                            float angleDeg, Vec2& ellipseMove, float& t) {
    t = 0;
    // In double, then single: the float factor rounds some angles differently.
    auto theta = static_cast<float>(double(angleDeg) * eng::kPiExact / 180.0);
    float s = eng::detSin(theta), c = eng::detCos(theta);
    // Giving the point the relative motion lets the ellipse stand still; turning both vectors into
    // its axes then leaves a quadratic Q*t^2 + L*t + K = 0.
    Vec2 m = move - ellipseMove;
    Vec2 q = start - centre;
    float A1 = m.x * c + m.y * s, A2 = -m.x * s + m.y * c;
    float B1 = q.x * c + q.y * s, B2 = -q.x * s + q.y * c;
    float a2 = a * a, b2 = b * b;
    float Q = A1 * A1 * b2 + A2 * A2 * a2;
    float L = 2 * (A1 * B1 * b2 + A2 * B2 * a2);
    float K = B1 * B1 * b2 + B2 * B2 * a2 - a2 * b2;
    // Without relative motion there is no quadratic to divide by, so only the starting place
    // counts.
    if (std::fabs(double(Q)) <= 1e-6) return B1 * B1 / a2 + B2 * B2 / b2 <= 1;
    float D = L * L - 4 * Q * K;
    if (D < 0) return false;
    float r = std::sqrt(D);
    float t1 = (r - L) * 0.5f / Q, t2 = (-L - r) * 0.5f / Q;
    // Roots on both sides of zero mean the point starts inside; t stays 0.
    if (t1 <= 0 && t2 >= 0) return true;
    if (t1 >= 0 && t2 <= 0) return true;
    if ((t1 >= 0 && t1 <= 1) || (t2 >= 0 && t2 <= 1)) {
        // The smaller root is the entry: a unit circle at the origin, start (-3, 0) and move (4,
        // 0) give roots 0.5 and 1, so t = 0.5.
        t = std::min(t1, t2);
        return true;
    }
    return false;
}
