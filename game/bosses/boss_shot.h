#pragma once
#include "engine/scene/node.h"
#include "game/core/obj_base.h"

class BulletBase;

// Shared aiming and spawning helpers of the boss parts and bosses.
namespace boss_shot {

// Where a beam is put to be culled by the next projectile pass: far off every screen.
constexpr Vec2 kParked{9999, 9999};

// Heading (0 up, clockwise degrees) that points from a toward b.
float headingFromTo(Vec2 a, Vec2 b);
// Unit vector of a heading in degrees.
Vec2 along(float headingDeg);
// A part's point on the screen: its carrier's position plus its own place on the carrier.
Vec2 partPoint(const eng::Node* part);
// The damage a boss type's table gives a shot-kind name; 0 for a missing name or table.
float damageOf(int bossType, const char* name);
// The tank's position now, or `fallback` once it is gone.
Vec2 tankOr(Vec2 fallback);
// Spawns an enemy projectile (owner oEnemy); null, with the manager's log line, when it cannot.
BulletBase* spawnEnemyShot(int type, Vec2 at, float heading);
// Flashes a boss red: each direct child with children has those flashed, each without is flashed
// itself, and only nodes that run no action.
void flashBoss(eng::Node* boss);

}  // namespace boss_shot
