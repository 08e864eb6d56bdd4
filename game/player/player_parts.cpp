// The tank's pictures: body, wheels, aim marker, muzzle glow, ground light and the weapon parts.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"

namespace {

// Names longer than 63 characters are cut, because snprintf writes no more than the buffer holds
// and keeps its last byte for the terminator.
std::string formatted(const char* format, int a) {
    char name[64];
    std::snprintf(name, sizeof name, format, a);
    return name;
}

std::string formatted(const char* format, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// A sprite looping over the named frames at the given pace.
eng::Sprite* looping(const std::vector<std::string>& names, float secondsPerFrame) {
    // The list must not be empty, since front() is read before anything is checked. The sprite
    // shows this first frame even when the animation finds none and no loop is started.
    eng::Sprite* s = eng::Sprite::createWithFrameName(names.front());
    eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(names, secondsPerFrame);
    if (!anim->frames().empty()) s->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));
    return s;
}

// Order and repeats are kept, so {1, 2, 3, 3, 2, 1} gives a loop that runs forward and then back.
std::vector<std::string> series(const char* format, std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(formatted(format, n));
    return names;
}

// Takes the pointer by reference so that the owner's field is nulled too. A part that was never
// made, or is already removed, passes through without effect.
void removePart(eng::Sprite*& part) {
    if (part) part->removeFromParent(true);
    part = nullptr;
}

}  // namespace

// Builds what stays for the tank's whole life, while initPipe adds the parts that depend on weapon
// levels. It has to run before initPipe and initTankeCircle, which both look for the body.
void Player::initTanke() {
    OrvGlobal* g = OrvGlobal::shared();
    // Picture names count tanks from 1 while tankId counts from 0: tank 0 at armour level 2 uses
    // "tanke1_body_level2.png".
    eng::Sprite* b = eng::Sprite::createWithFrameName(
        formatted("tanke%d_body_level%d.png", tankId + 1, level(kWeaponArmour)));
    b->setScale(1.0f);
    // The scale is set first because the height depends on it. A body 200 high at scale 1 stands
    // 120 above the visible bottom, or 95 for tanks other than the first.
    float y = g->visibleOrigin.y + 0.6f * b->contentSize().height * b->scale();
    if (tankId != 0) y -= 25;
    // The tank begins 100 units left of the visible area's origin.
    b->setPosition(g->visibleOrigin.x - 100, y);
    addChild(b, 0);
    sprite = b;

    if (tankId == 0) {
        Vec2 c(b->contentSize().width / 2, b->contentSize().height / 2);
        wheelBack = eng::Sprite::createWithFrameName("tanke1_wheel_bg.png");
        wheelBack->setPosition(c);
        // Depths -4 and -3 put the wheels in front of their backing, and both behind the weapon
        // pipes that initPipe adds at -2 and -1.
        b->addChild(wheelBack, -4);
        const Vec2 hubs[2] = {Vec2(-54.6f, -63), Vec2(54.6f, -63)};
        for (int i = 0; i < 2; ++i) {
            wheels[i] = eng::Sprite::createWithFrameName("tanke1_wheel.png");
            wheels[i]->setPosition(c + hubs[i]);
            wheels[i]->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
            b->addChild(wheels[i], -3);
        }
    }

    // The twelve frames at 0.1 s make a 1.2 s pulse that runs up to picture 6 and back.
    aimMarker = looping(series("gaming_scene_target%d.png", {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1}), 0.1f);
    aimMarker->setScale(0.8f);
    aimMarker->setPosition(g->screenCenter);
    addChild(aimMarker, 299);
}

// The glow loops from the start but stays hidden, so showing it later is only a matter of
// visibility.
void Player::initShootGlow() {
    shootGlow = looping(series("self_weapon_staticglow%d.png", {1, 2, 3, 4, 5}), 0.02f);
    shootGlow->setVisible(false);
    addChild(shootGlow, 20);
}

void Player::initTankeCircle() {
    // The offset has to be set before the position below is worked out from it.
    groundLightOffset = Vec2(0, -60);
    groundLight = looping(series("tank_groud_light%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0.02f);
    if (body()) groundLight->setPosition(body()->position() + groundLightOffset);
    groundLight->setVisible(false);
    addChild(groundLight, -1);
}

// Hangs the weapon parts on the body according to the current levels. The part pointers are
// overwritten without removing what they held, so clearPipe must run before a rebuild or the old
// sprites stay on the body.
void Player::initPipe() {
    eng::Sprite* b = body();
    if (!b) return;
    const int tank = tankId + 1;
    const Vec2 c(b->contentSize().width / 2, b->contentSize().height / 2);
    // The main pipe and the laser pipe share this pivot and the same angle, so they line up when
    // turned.
    const Vec2 turretAnchor(0.5f, 0.505f);
    // Parts become children of the body and therefore move with it; positions are in the body's
    // own coordinates, with c as its middle.
    auto place = [&](eng::Sprite* s, Vec2 at, int depth) {
        s->setPosition(at);
        b->addChild(s, depth);
        return s;
    };

    mainPipe =
        place(eng::Sprite::createWithFrameName(formatted("tanke%d_body_main_weapon.png", tank)), c, -2);
    mainPipe->setAnchor(turretAnchor);
    mainPipe->setRotation(tankAngle);

    const int laser = level(kWeaponLaser);
    const int armour = level(kWeaponArmour);
    if (tankId == 0 && laser > 0) {
        laserPipe = place(
            eng::Sprite::createWithFrameName(formatted("tanke%d_body_laser_lv%d.png", 1, laser)), c, -1);
        laserPipe->setAnchor(turretAnchor);
        laserPipe->setRotation(tankAngle);
    }
    const int rocket = level(kWeaponRocket);
    if (tankId == 0 && rocket > 0) {
        // Level 1 gives m = 0 and one pod in slot 1. Level 2 gives m = 1 but skips the middle,
        // filling slots 0 and 2. Level 3 fills slots 0, 1 and 2.
        int m = (rocket == 2 || rocket == 3) ? 1 : 0;
        for (int i = -m; i <= m; ++i) {
            if (i == 0 && rocket == 2) continue;
            rocketPods[i + 1] = place(eng::Sprite::createWithFrameName("tanke1_daodan.png"), c, 1);
        }
    }
    const int track = level(kWeaponTrack);
    if (track > 0)
        trackPod = place(
            eng::Sprite::createWithFrameName(formatted("tanke%d_zhuizong_lv%d.png", tank, track)), c, 1);

    if (tankId == 1 && armour > 1) {
        // Two drones hovering beside the tank, the right one mirrored.
        const auto frames = series("tanke2_body_liaoji%d.png", {1, 2, 3});
        for (int side = 0; side < 2; ++side) {
            float dir = side == 0 ? -1.0f : 1.0f;
            // The different paces keep the two drones from animating in step.
            eng::Sprite* drone = looping(frames, side == 0 ? 0.03f : 0.05f);
            drone->setFlippedX(side == 1);
            // Each drone moves 10 outward and 10 up, then the same way back, so the loop adds up
            // to zero and the drone never drifts from its place.
            drone->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(0.06f, {10 * dir, 10}), eng::MoveBy::create(0.06f, {-10 * dir, -10})})));
            sideParts[side] = place(drone, c + Vec2(150 * dir, 20), 0);
        }
    }
    const int cannon = level(kWeaponCannon);
    if (tankId == 2 && cannon > 0) {
        const Vec2 mounts[6] = {{-100, -20}, {100, -20}, {-80, 0}, {80, 0}, {-60, 20}, {60, 20}};
        // Each cannon level adds a pair of mounts: level 1 uses entries 0 and 1, level 3 uses all
        // six. A level above 3 would read past the mounts. The drones above use the same sideParts
        // array, but for another tank.
        for (int i = 0; i < 2 * cannon; ++i)
            sideParts[i] =
                place(eng::Sprite::createWithFrameName("tanke3_body_liaoji.png"), c + mounts[i], 0);
    }
    // The glows build up with armour: level 2 brings the body glow, level 3 adds the shot glow to
    // it.
    if (tankId == 2 && armour > 1)
        bodyGlow = place(looping(series("tanke3_body_light%d.png", {1, 2, 3, 3, 2, 1}), 0.04f), c, 1);
    if (tankId == 2 && armour > 2)
        shotGlow = place(looping(series("tanke3_body_shot_light%d.png", {1, 2, 3, 3, 2, 1}), 0.04f), c, 1);
}

// Undoes initPipe and leaves every pointer null, ready for the next build. The body, wheels, aim
// marker, shoot glow and ground light are left alone.
void Player::clearPipe() {
    removePart(mainPipe);
    removePart(laserPipe);
    for (eng::Sprite*& pod : rocketPods) removePart(pod);
    removePart(trackPod);
    for (eng::Sprite*& part : sideParts) removePart(part);
    removePart(bodyGlow);
    removePart(shotGlow);
}
