/*
 * Keeps a beam attached to the tank for a limited life. init sets the numbers, changeTanke then
 * builds the sprites, and update follows the tank's position and angle while scrolling the
 * texture. The beam length is shared state: it sizes the visible strip and places the hit effect
 * at its far end.
 */
#include "game/bullets/bullet_laser.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "game/bullets/bullet_parts.h"

BulletLaser* BulletLaser::create(int owner) {
    return createOwned<BulletLaser>(owner);
}

bool BulletLaser::init() {
    if (!BulletBase::init()) return false;
    damage = 5;
    speed = 0;
    accel = 0;
    radius = 0;
    beamLength = kFullLength;
    life = 2.5f;
    widthScale = 1;
    scrollSpeed = 2000;
    type = tbulletLaser;
    return true;
}

// Call after init, because the strips are cut to the beamLength set there.
void BulletLaser::changeTanke(int tank) {
    scrollSpeed = tank == 2 ? 10000.0f : tank == 3 ? 20000.0f : 2000.0f;
    char file[64];
    std::snprintf(file, sizeof file, "game/self%d_laser.png.webp", tank);
    // The body picture only gives the beam its width.
    eng::Sprite* body = eng::Sprite::create(file);
    body->setVisible(false);
    addChild(body, 0);
    sprite = body;
    float width = body->contentSize().width;
    auto makeBeam = [&]() {
        eng::Sprite* beam = eng::Sprite::create(file);
        // Vertical repeat is what lets scroll run past the end of the picture and still show beam.
        if (eng::Texture* t = beam->texture())
            t->setParams({eng::Filter::Linear, eng::Wrap::Clamp, eng::Wrap::Repeat});
        beam->setTextureRect(eng::Rect(0, 0, width, beamLength));
        beam->setAnchor({0.5f, 0});
        addChild(beam, 0);
        return beam;
    };
    beamA = makeBeam();
    beamB = makeBeam();
    beamB->setVisible(false);
    // Starts with zero width; the first update opens it to widthScale, so a value set before then
    // still counts.
    setScale(0, 1);
    char frames[64];
    // The doubled percent sign leaves a %d for loopingSprite to fill: tank 2 gives
    // laser_normal_explode_2_%d.png.
    std::snprintf(frames, sizeof frames, "laser_normal_explode_%d_%%d.png", tank);
    hitEffect = bullet_parts::loopingSprite(frames, 5, 0.05f);
    hitEffect->setScale(2);
    addChild(hitEffect, 10);
    hitEffect->setPosition(9999, 9999);
}

void BulletLaser::update(float dt, float tankAngle, Vec2 tankPos) {
    if (!isAlive) return;
    hitTimer += dt;
    // A shortened beam holds while hitTimer is at most 0.1 s; after that each update restores the
    // full length.
    if (hitTimer > 0.1f) beamLength = kFullLength;
    if (swapTimer + dt > 3.04f) {
        swapTimer = 0;
        if (beamA && beamB) {
            bool aShown = beamA->isVisible();
            beamA->setVisible(!aShown);
            beamB->setVisible(aShown);
        }
    } else {
        swapTimer += dt;
    }
    scroll += scrollSpeed * dt;
    for (eng::Sprite* beam : {beamA, beamB}) {
        if (beam && beam->isVisible())
            beam->setTextureRect(eng::Rect(0, scroll, beam->textureRect().size.width, beamLength));
    }
    setPosition(tankPos);
    angle = tankAngle;
    setRotation(tankAngle);
    // Tested before age grows, so the opening action is started on the first update and not
    // restarted later.
    if (age == 0) runAction(eng::ScaleTo::create(0.05f, widthScale, 1));
    age += dt;
    life -= dt;
    if (life <= 0) {
        isAlive = false;
        setPosition(9999, 9999);
    }
    // Local coordinates: the effect turns with the beam and stays at its tip.
    if (hitEffect) hitEffect->setPosition(0, beamLength);
}

void BulletLaser::die() {
    if (beamA) beamA->stopAllActions();
    if (beamB) beamB->stopAllActions();
}
