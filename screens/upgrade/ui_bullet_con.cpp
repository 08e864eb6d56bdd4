/*
 * Keeps a list of projectiles for the tank preview and draws them on one layer. init binds the
 * layer and must come before spawning if the shots are to be seen; spawnBullet adds to the list,
 * and erase or clearAll takes out. The state is static, so there is one preview at a time. The
 * projectiles are not moved here.
 */
#include "screens/upgrade/ui_bullet_con.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_cannon.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_rocket.h"
#include "game/bullets/bullet_track.h"
#include "game/core/obj_base.h"

// Allocated and not freed, so no projectile is released by static destruction at program exit.
std::vector<eng::RefPtr<BulletBase>>& UIBulletCon::bullets = *new std::vector<eng::RefPtr<BulletBase>>();
eng::Node* UIBulletCon::layer = nullptr;

namespace {

BulletBase* make(int type, int owner) {
    switch (type) {
        case tbulletBall:
            return BulletBall::create(owner);
        case tbulletRocket:
            return BulletRocket::create(owner);
        case tbulletLaser:
            return BulletLaser::create(owner);
        case tbulletTrack:
            return BulletTrack::create(owner);
        case tbulletCannon:
            return BulletCannon::create(owner);
        default:
            return nullptr;
    }
}

}  // namespace

void UIBulletCon::init(eng::Node* node) {
    reset();
    layer = node;
    // Trails and smoke of the preview's shots go there too.
    BulletCon::previewLayer = node;
}

void UIBulletCon::reset() {
    // Checked before layer is cleared, so a preview layer set by someone else stays.
    if (BulletCon::previewLayer == layer) BulletCon::previewLayer = nullptr;
    layer = nullptr;
    bullets.clear();
}

BulletBase* UIBulletCon::spawnBullet(int type, eng::Vec2 position, float heading, int owner) {
    BulletBase* b = make(type, owner);
    if (!b) {
        eng::log("UIBulletCon::spawnBullet: the preview has no projectile of type %d", type);
        return nullptr;
    }
    // Homing missiles and cannon blasts start at rotation 0 whatever heading is given.
    float rotation = (type == tbulletTrack || type == tbulletCannon) ? 0.0f : heading;
    b->setRotation(rotation);
    b->angle = rotation;
    b->type = type;
    bullets.emplace_back(b);
    if (layer) layer->addChild(b, BulletCon::depthOf(type));
    b->setPosition(position);
    return b;
}

void UIBulletCon::erase(BulletBase* bullet) {
    if (!bullet) return;
    // The list may hold the last reference, so this one keeps the projectile alive through the
    // steps below.
    eng::RefPtr<BulletBase> keep(bullet);
    // No other shot may go on aiming at one that is being removed.
    for (auto& other : bullets)
        if (other && other->getTarget() == bullet) other->setTarget(nullptr);
    bullet->destory();
    bullet->removeFromParent(true);
    auto it = std::find(bullets.begin(), bullets.end(), bullet);
    if (it != bullets.end()) bullets.erase(it);
}

void UIBulletCon::erase(int index) {
    if (index < 0 || index >= int(bullets.size())) return;
    erase(bullets[size_t(index)].get());
}

void UIBulletCon::clearAll() {
    for (int i = int(bullets.size()) - 1; i >= 0; --i) {
        // Covers an erase that shortened the list by more than one.
        if (i >= int(bullets.size())) continue;
        bullets[size_t(i)]->isAlive = false;
        erase(i);
    }
}
