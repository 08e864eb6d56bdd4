#pragma once
#include <vector>

#include "autoplay/beam_forecast.h"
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
    float damage = 30;
    // A homing missile's flight worked out ahead, one point every `pathStep` seconds from now.
    std::vector<Vec2> path;
    float pathStep = 1.0f / 60;
};

// How a homing missile steers: it flies straight while `delay` lasts, then turns toward `aim` by at
// most `turnRate` degrees a second, gaining speed. `turnsRight` is the side it was launched toward.
struct Missile {
    Vec2 pos;
    float heading = 0;  // degrees, 0 up, 180 down
    float speed = 0;
    float accel = 0;
    float turnRate = 0;
    float delay = 0;
    bool turnsRight = false;
    Vec2 aim;
};

// The missile's positions over `seconds`, one every `step`.
std::vector<Vec2> missilePath(Missile m, float seconds, float step = 1.0f / 60);

// Where a shot is `t` seconds from now.
Vec2 shotAt(const Shot& s, float t);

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
// hit centre counts, the sooner the more; 0 when nothing comes near. Beams are followed as their
// emitters carry them and only while they burn.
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
