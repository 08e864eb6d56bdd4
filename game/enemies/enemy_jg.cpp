/*
 * Flies a gunship that fires a slanted beam and carries it along: shoot spawns the beam, sizes it
 * with beamLengthFor and keeps a weak pointer, update moves the live beam with the plane, and hurt
 * puts it out when the plane is destroyed. isLaserDie gates both update's and hurt's handling of
 * the beam, and shoot clears it for a new one.
 */
#include "game/enemies/enemy_jg.h"

#include <cmath>

#include "engine/base/det_math.h"
#include "engine/scene/sprite.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_parts.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_create.h"
#include "game/player/player.h"

EnemyJG* EnemyJG::create() {
    return CreateEnemy<EnemyJG>();
}

bool EnemyJG::init() {
    if (!EnemyBase::init()) return false;
    setUpKind(tEnemyJG, eng::Sprite::createWithFrameName("enemy_aircraft_jg_b.png"));
    return true;
}

bool EnemyJG::hurt(int amount) {
    bool destroyed = EnemyBase::hurt(amount);
    if (destroyed && !isLaserDie) {
        if (BulletEnemyLaser* beam = laser.get()) {
            beam->isAlive = false;
            beam->setPosition(9999, 9999);
        }
        laser.reset();
    }
    return destroyed;
}

// Divides the drop to the tank, plus half its body height, by the cosine of the heading. Layer 0,
// muzzle 500, tank 100 and half 50 give 450 / -0.7071, so 636 after truncation and abs. Without a
// tank both of its values stay 0. The heading must not be horizontal, where the cosine is 0.
float EnemyJG::beamLengthFor(float layerY, Vec2 muzzle, float heading) {
    float tankY = 0, half = 0;
    if (Player* tank = Player::current()) {
        if (eng::Node* body = tank->body()) {
            tankY = body->position().y;
            half = body->contentSize().height / 2;
        }
    }
    float c = eng::detCos(eng::degToRad(heading));
    return std::abs(std::trunc((layerY + muzzle.y - tankY + half) / c));
}

void EnemyJG::update(float dt, float, Vec2 tankPos) {
    // Mirrored here because angle is not known yet during init.
    fireOffset = angle > 0 ? Vec2(-10, -40) : Vec2(10, -40);
    shootTime -= dt;
    if (!isLaserDie) {
        BulletEnemyLaser* beam = laser.get();
        if (beam && beam->isAlive) {
            eng::Size s = OrvGlobal::shared()->visibleSize;
            // A beam more than 300 outside the screen is let go, not removed.
            const eng::Rect near(-300, -300, s.width + 600, s.height + 600);
            if (near.contains(beam->position()))
                beam->setPosition(position() + fireOffset);
            else
                laser.reset();
        }
    }
    float x = position().x;
    if (starTime > kHoldFire && x >= 0 && x <= OrvGlobal::shared()->visibleSize.width) shoot(dt, tankPos);
    starTime += dt;
    // Comes after the beam was placed, so the beam trails the plane by one step.
    moveStep(dt);
}

void EnemyJG::shoot(float dt, Vec2) {
    if (!fireGate(dt, false)) return;
    float heading = angle > 0 ? 135.0f : -135.0f;
    Vec2 muzzle = position() + fireOffset;
    auto* beam = dynamic_cast<BulletEnemyLaser*>(spawnShot(tbulletEnemyLaser, muzzle, heading));
    if (!beam) return;
    beam->setTarget(this);
    isLaserDie = false;
    beam->setDieTime(kBeamLife);
    float layerY = parent() ? parent()->position().y : 0;
    beam->beamLength = beam->fullLength = beamLengthFor(layerY, muzzle, heading);
    laser = beam;
}
