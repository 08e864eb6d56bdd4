/*
 * Draws a beam from two copies of one picture that take turns being visible while their texture
 * scrolls. Each update settles the length first, then the visible copy, the widening, the lifetime
 * and the effect at the tip, so all of them use the same length.
 */
#include "game/bullets/bullet_enemy_laser.h"

#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "game/bullets/bullet_parts.h"

namespace {
constexpr const char* kBeamImage = "game/laser.png";
}

BulletEnemyLaser* BulletEnemyLaser::create(int owner) {
    return createOwned<BulletEnemyLaser>(owner);
}

bool BulletEnemyLaser::init() {
    if (!BulletBase::init()) return false;
    // The body picture only gives the beam its width.
    eng::Sprite* body = eng::Sprite::create(kBeamImage);
    body->setVisible(false);
    addChild(body, 0);
    sprite = body;
    float width = body->contentSize().width;
    auto makeBeam = [&]() {
        eng::Sprite* beam = eng::Sprite::create(kBeamImage);
        // Vertical repeat lets the texture rectangle scroll on and grow longer than the picture.
        if (eng::Texture* t = beam->texture())
            t->setParams({eng::Filter::Linear, eng::Wrap::Clamp, eng::Wrap::Repeat});
        beam->setTextureRect(eng::Rect(0, 0, width, 0));
        beam->setAnchor({0.5f, 0});
        beam->setScale(0.5f, 1);
        addChild(beam, 0);
        return beam;
    };
    beamA = makeBeam();
    beamB = makeBeam();
    beamB->setVisible(false);
    // Zero width hides the beam until update starts to widen it.
    setScale(0, 1);
    hitEffect = bullet_parts::loopingSprite("laser_enemy_explode%d.png", 5, 0.05f);
    addChild(hitEffect, 10);
    hitEffect->setPosition(9999, 9999);
    damage = 50;
    HP = 0;
    speed = 0;
    accel = 0;
    radius = 0;
    life = 1;
    type = tbulletEnemyLaser;
    return true;
}

void BulletEnemyLaser::update(float dt, float, Vec2) {
    hitTimer += dt;
    if (hitTimer > kHitHold) beamLength = fullLength;
    // At 60 frames per second the copies swap on every third update: 0.017, 0.033, then 0.05
    // exceeds 0.04.
    if (swapTimer + dt > kSwapTime) {
        swapTimer = 0;
        bool aShown = beamA->isVisible();
        beamA->setVisible(!aShown);
        beamB->setVisible(aShown);
    } else {
        swapTimer += dt;
    }
    scroll += kScrollSpeed * dt;
    for (eng::Sprite* beam : {beamA, beamB}) {
        if (beam->isVisible())
            beam->setTextureRect(eng::Rect(0, scroll, beam->textureRect().size.width, beamLength));
    }
    // Runs on the first update that has a length; age then leaves zero, so the widening is not
    // restarted.
    if (beamLength != 0 && age == 0) runAction(eng::ScaleTo::create(kWidenTime, 1, 1));
    if (beamLength > 0) age += dt;
    life -= dt;
    if (life <= 0) {
        isAlive = false;
        // cullOrUpdate removes beams by position, not by isAlive, so an expired one must be moved
        // beyond the margin.
        setPosition(9999, 9999);
    }
    hitEffect->setPosition(0, beamLength);
}
