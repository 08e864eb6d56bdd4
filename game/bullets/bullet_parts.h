#pragma once
#include <string>

#include "engine/action/interval_action.h"
#include "engine/particle/particle_system.h"
#include "engine/scene/sprite.h"

using eng::Vec2;

class BulletBase;

// Pieces the tank's rockets and homing missiles share.
namespace bullet_parts {

// Frames "<format 1..count>" looping forever at the given pace on a new sprite.
eng::Sprite* loopingSprite(const char* format, int count, float secondsPerFrame);
// Frames "<format 1..count>" played once.
eng::IntervalAction* playOnce(const char* format, int count, float secondsPerFrame);
// The smoke trail behind a missile, on the play field (or the tank preview's layer) at depth -1.
eng::ParticleSystem* addTrail(Vec2 position);
// The body, exhaust flame and trail an enemy missile is built from, with its damage, HP and radius.
void buildEnemyMissile(BulletBase& missile, eng::Sprite*& flame, eng::RefPtr<eng::ParticleSystem>& trail);

}  // namespace bullet_parts
