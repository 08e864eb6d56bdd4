#pragma once
#include <vector>

#include "engine/base/math.h"

namespace autoplay {

using eng::Size;
using eng::Vec2;

// What the bot sees of the field, in screen points, with velocities in points per second. Plain
// values, so the decisions can be tested without a game.
struct Shot {
    Vec2 pos;
    Vec2 vel;
    float radius = 0;
};

// An enemy beam: a segment from `start` along `dir` (unit) of `length`.
struct Beam {
    Vec2 start;
    Vec2 dir;
    float length = 0;
};

struct Foe {
    Vec2 pos;
    Vec2 vel;
    float radius = 0;
    float hp = 0;
    int type = 0;
    bool ground = false;  // drives along the ground line toward the tank
    bool diver = false;   // dives onto the tank
    bool boss = false;    // a boss or one of its parts
};

struct TankView {
    Vec2 body;               // the body's position
    Vec2 hitOffset{0, -30};  // hit centre = body + hitOffset
    float hitRadius = 25;
    float speed = 420;  // sideways travel, points per second
    float minX = 100, maxX = 1265;
};

// How the bot weighs danger.
struct DodgeParams {
    float horizon = 1.2f;  // seconds looked ahead
    float step = 1.0f / 20;
    float margin = 30;  // extra clearance asked of every shot
    float candidateStep = 30;
};

// Where the tank's hit centre is after `t` seconds of driving from its body x toward `goalX`.
float tankXAfter(const TankView& tank, float goalX, float t);

// Danger of heading for `goalX` now: every shot or beam that would come within reach of the tank's
// hit centre counts, the sooner the more; 0 when nothing comes near.
float dangerOf(float goalX, const TankView& tank, const std::vector<Shot>& shots,
               const std::vector<Beam>& beams, const std::vector<Foe>& foes, const DodgeParams& p = {});

// The x to drive to: the safest reachable place, preferring the wanted x and the previous choice when
// dangers tie.
float chooseX(float wantedX, float previousX, const TankView& tank, const std::vector<Shot>& shots,
              const std::vector<Beam>& beams, const std::vector<Foe>& foes, const DodgeParams& p = {});

// How much a foe deserves the guns now (0 for one that is out of reach).
float threatOf(const Foe& foe, const TankView& tank, Size screen);

// The most threatening foe, keeping `current` unless another is clearly worse; -1 when none.
int pickTarget(const std::vector<Foe>& foes, int current, const TankView& tank, Size screen);

// Where to point for a shot of `shotSpeed` to meet the foe (one step of lead).
Vec2 leadPoint(const Foe& foe, Vec2 from, float shotSpeed);

}  // namespace autoplay
