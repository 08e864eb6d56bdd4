#pragma once
#include <vector>

#include "engine/base/math.h"

namespace autoplay {

using eng::Vec2;

// A beam as the bot sees or expects it: a segment from `start` along `dir` (unit) of `length`, its
// emitter drifting at `vel` and taking the beam with it. It burns from `from` to `until` seconds from
// now; a beam still charging starts later, a guessed one weighs less than a sure one.
struct Beam {
    Vec2 start;
    Vec2 dir;
    float length = 0;
    Vec2 vel;
    float from = 0;
    float until = 1e9f;
    float weight = 1;
    float dps = 100;  // hit points a second to a tank standing in it
};

// The unit direction of a heading in degrees: 0 up, 90 right, 180 straight down.
Vec2 headingDir(float degrees);

// The heading from `from` toward `to`.
float headingTo(Vec2 from, Vec2 to);

// A beam from `start` along `heading` long enough to reach down to the height `floorY`.
Beam beamToFloor(Vec2 start, float heading, float floorY);

// How far `point` is from the beam `t` seconds from now; a very large value while it does not burn.
float beamDistance(const Beam& beam, float t, Vec2 point);

// Whether the beam comes within `reach` of `point` at any moment from `t0` to `t1`.
bool beamThreatens(const Beam& beam, float t0, float t1, Vec2 point, float reach, float step = 1.0f / 60);

// What an emitter is about to fire, read from the boss that holds it.
enum class Charge {
    Down,   // one beam straight down
    V,      // two beams, 30 degrees either side of straight down
    Fan,    // five beams from 130 to 230 degrees
    Aimed,  // one beam toward a point taken when the charge began
    Prism,  // three beams at unknown headings from 135 to 225 degrees, hanging from a stub below
};

struct ChargeView {
    Charge kind = Charge::Down;
    Vec2 muzzle;
    Vec2 vel;           // the emitter's drift
    float firesIn = 0;  // seconds until the beams appear
    float lasts = 1;    // seconds they burn
    Vec2 aim;           // Aimed: the point aimed at
    float dps = 100;
};

// The beams a charge will give, reaching down to `floorY`. A prism's unknown headings are spread
// over its cone, each weighted by the chance that one of its beams falls near it.
std::vector<Beam> forecast(const ChargeView& charge, float floorY);

}  // namespace autoplay
