/*
 * Gives ground vehicles rolling wheels and a missile launcher. A subclass adds its wheels during
 * set-up, calls startWheels once angle is known, and fires through launch after its own gate.
 */
#include "game/enemies/enemy_ground.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/core/orv_global.h"

namespace {
// The wheels turn this many degrees a step, forward along the heading.
constexpr float kWheelTurn = 30;
// 30 degrees every 0.1 seconds make a full turn in 1.2 seconds.
constexpr float kWheelStep = 0.1f;
}  // namespace

void EnemyGround::addWheel(eng::Node* holder, const char* frame, Vec2 at, int depth) {
    eng::Sprite* wheel = eng::Sprite::createWithFrameName(frame);
    wheel->setPosition(at);
    holder->addChild(wheel, depth);
    // A plain pointer: the holder keeps the wheel alive as its child.
    wheels.push_back(wheel);
}

void EnemyGround::startWheels() {
    // Allows a call on every frame; without the flag the endless rotations would pile up on each
    // wheel.
    if (wheelsTurning) return;
    wheelsTurning = true;
    float turn = angle > 0 ? kWheelTurn : -kWheelTurn;
    for (eng::Node* w : wheels)
        w->runAction(eng::RepeatForever::create(eng::RotateBy::create(kWheelStep, turn)));
}

bool EnemyGround::onScreen() const {
    float x = position().x;
    return x >= 0 && x <= OrvGlobal::shared()->visibleSize.width;
}

void EnemyGround::launch(Vec2 aim, float missileTurnRate) {
    bool leftward = angle < 0;
    float d = leftward ? 1.0f : -1.0f;
    auto* missile = dynamic_cast<BulletEnemyTrack*>(
        spawnShot(tbulletEnemyTrack, position() + muzzleOffset * d, leftward ? -45.0f : 45.0f));
    if (!missile) return;
    missile->setDelayTime(kLaunchDelay);
    missile->setDes(aim);
    missile->setDir(!leftward);
    missile->speed = kMissileSpeed;
    // Zero or less keeps the missile's own turn rate.
    if (missileTurnRate > 0) missile->turnRate = missileTurnRate;
}
