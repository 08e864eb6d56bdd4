#include "autoplay/beam_forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"

namespace autoplay {
namespace {

constexpr float kFar = 1e9f;
// No emitter needs a longer beam to reach the ground.
constexpr float kLongest = 4096;

// The prism hangs its fan from a stub this long below the emitter.
constexpr float kPrismStub = 200;
constexpr float kPrismFrom = 135, kPrismTo = 225;
constexpr int kPrismBeams = 3;
constexpr int kPrismSamples = 7;

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float u = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    u = std::clamp(u, 0.0f, 1.0f);
    Vec2 d = p - (a + ab * u);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

Vec2 headingDir(float degrees) {
    float a = degrees * eng::kRadPerDeg;
    return {eng::detSin(a), eng::detCos(a)};
}

float headingTo(Vec2 from, Vec2 to) {
    return eng::detAtan2(to.x - from.x, to.y - from.y) / eng::kRadPerDeg;
}

Beam beamToFloor(Vec2 start, float heading, float floorY) {
    Beam b;
    b.start = start;
    b.dir = headingDir(heading);
    // A beam pointing up or level never comes down: it still gets a finite length.
    float down = -b.dir.y;
    b.length = down > 1e-3f ? std::min(kLongest, std::fabs(start.y - floorY) / down) : kLongest;
    return b;
}

float beamDistance(const Beam& beam, float t, Vec2 point) {
    if (t < beam.from || t > beam.until) return kFar;
    Vec2 a = beam.start + beam.vel * t;
    return distanceToSegment(point, a, a + beam.dir * beam.length);
}

bool beamThreatens(const Beam& beam, float t0, float t1, Vec2 point, float reach, float step) {
    for (float t = t0; t <= t1 + 1e-4f; t += step)
        if (beamDistance(beam, t, point) < reach) return true;
    return false;
}

std::vector<Beam> forecast(const ChargeView& c, float floorY) {
    std::vector<Beam> out;
    auto add = [&](Vec2 start, float heading, float weight) {
        Beam b = beamToFloor(start, heading, floorY);
        b.vel = c.vel;
        // The emitter drifts until it fires: the beam starts from where it will be then.
        b.start = start;
        // A charge seen late may have fired already: its beams burn only for what is left.
        b.from = std::max(0.0f, c.firesIn);
        b.until = c.firesIn + c.lasts;
        b.weight = weight;
        b.dps = c.dps;
        out.push_back(b);
    };
    switch (c.kind) {
        case Charge::Down:
            add(c.muzzle, 180, 1);
            break;
        case Charge::V:
            add(c.muzzle, 150, 1);
            add(c.muzzle, 210, 1);
            break;
        case Charge::Fan:
            for (float h = 130; h <= 230.5f; h += 25) add(c.muzzle, h, 1);
            break;
        case Charge::Aimed:
            add(c.muzzle, headingTo(c.muzzle, c.aim), 1);
            break;
        case Charge::Prism: {
            Vec2 tip = c.muzzle + Vec2(0, -kPrismStub);
            const float weight = float(kPrismBeams) / kPrismSamples;
            for (int i = 0; i < kPrismSamples; ++i) {
                float h = kPrismFrom + (kPrismTo - kPrismFrom) * float(i) / float(kPrismSamples - 1);
                add(tip, h, weight);
            }
            break;
        }
    }
    return out;
}

}  // namespace autoplay
