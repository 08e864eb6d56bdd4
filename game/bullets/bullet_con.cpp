/*
 * Runs the life of projectiles from creation to removal. spawnBullet looks up a factory by type
 * code, builds the object, lists it and puts it on the layer; the frame pass then goes through
 * cullOrUpdate, which either drops an entry or moves it. Both erase forms tell the shooter of an
 * enemy beam, clear links to the projectile, let it clean up, and only then detach and unlist it.
 * init must supply the layer before spawned projectiles can appear on the field.
 */
#include "game/bullets/bullet_con.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_cannon.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_light.h"
#include "game/bullets/bullet_rocket.h"
#include "game/bullets/bullet_track.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"

WorldList<BulletBase, &GameWorld::bullets> BulletCon::bullets;
WorldField<eng::Node*, &GameWorld::bulletLayer> BulletCon::_layer;
eng::Node* BulletCon::previewLayer = nullptr;

namespace {

constexpr int kFirstCode = tbulletBall;
constexpr int kLastCode = tbulletReboundBall;
constexpr int kNotAdded = 1 << 30;

std::array<BulletCon::Factory, kLastCode + 1>& factories() {
    // Built on the first call, so setFactory can be called at any time. Codes not filled here stay
    // null until a class is registered, and spawnBullet refuses them.
    static std::array<BulletCon::Factory, kLastCode + 1> table = [] {
        std::array<BulletCon::Factory, kLastCode + 1> t{};
        t[tbulletBall] = [](int owner) -> BulletBase* { return BulletBall::create(owner); };
        t[tbulletRocket] = [](int owner) -> BulletBase* { return BulletRocket::create(owner); };
        t[tbulletLaser] = [](int owner) -> BulletBase* { return BulletLaser::create(owner); };
        t[tbulletTrack] = [](int owner) -> BulletBase* { return BulletTrack::create(owner); };
        t[tbulletCannon] = [](int owner) -> BulletBase* { return BulletCannon::create(owner); };
        t[tbulletLight] = [](int owner) -> BulletBase* { return BulletLight::create(owner); };
        return t;
    }();
    return table;
}

// The code is used directly as the array index, so both readers and writers of the table check it
// first.
bool validCode(int type) {
    return type >= kFirstCode && type <= kLastCode;
}

}  // namespace

bool BulletCon::init(eng::Node* layer) {
    if (!layer) return false;
    // Empties the list first, so no projectile of an earlier run is updated on the new layer.
    reset();
    _layer = layer;
    return true;
}

void BulletCon::reset() {
    _layer = nullptr;
    bullets.clear();
}

void BulletCon::setFactory(int type, Factory factory) {
    if (!validCode(type)) {
        eng::log("BulletCon::setFactory: %d is not a projectile type", type);
        return;
    }
    factories()[type] = factory;
}

int BulletCon::depthOf(int type) {
    switch (type) {
        case tbulletRocket:
            return 5;
        case tbulletLaser:
            return 4;
        case tbulletTrack:
        case tbulletLight:
        case tbulletBomb:
        case tbulletDelayTrack:
        case tbulletBombStren:
            return -1;
        case tbulletCannon:
            return 30;
        case tbulletEnemyLaser:
            return 6;
        case tbulletOrgiBall:
            // Cluster balls are drawn as children of their cluster. spawnBullet tests the type
            // itself and does not pass this value to addChild.
            return kNotAdded;
        default:
            return 10;
    }
}

BulletBase* BulletCon::spawnBullet(int type, Vec2 position, float heading, int owner) {
    Factory make = validCode(type) ? factories()[type] : nullptr;
    if (!make) {
        eng::log("BulletCon::spawnBullet: no projectile class for type %d (%s)", type, objTypeName(type));
        return nullptr;
    }
    BulletBase* b = make(owner);
    if (!b) {
        eng::log("BulletCon::spawnBullet: type %d failed to build", type);
        return nullptr;
    }
    // Homing missiles and cannon blasts always start upright.
    float rotation = (type == tbulletTrack || type == tbulletCannon) ? 0.0f : heading;
    b->setRotation(rotation);
    // Drawing and flight direction start out equal; classes that turn their picture later may let
    // them part.
    b->angle = rotation;
    // Replaces the type that init stored, so the projectile carries the code it was asked for.
    b->type = type;
    bullets.emplace_back(b);
    noteListed(b, int(bullets.size()) - 1);
    if (type != tbulletOrgiBall && _layer) _layer->addChild(b, depthOf(type));
    b->setPosition(position);
    return b;
}

void BulletCon::erase(BulletBase* bullet) {
    if (!bullet) return;
    // This reference keeps the object valid to the end, even when destory() or the detach releases
    // other ones.
    eng::RefPtr<BulletBase> keep(bullet);
    if (bullet->type == tbulletEnemyLaser) {
        if (ObjBase* shooter = bullet->getTarget()) shooter->setIsLaserDie(true);
    }
    clearBulletTarget(bullet);
    bullet->destory();
    bullet->removeFromParent(true);
    // Searched only now, since destory() may have shifted the entries. A projectile that is not
    // listed is simply skipped.
    if (int at = findListed(bullets.vec(), bullet); at >= 0) eraseListed(bullets.vec(), at);
}

void BulletCon::erase(int index) {
    if (index < 0 || index >= int(bullets.size())) {
        eng::log("BulletCon::erase: index %d outside the list of %zu", index, bullets.size());
        return;
    }
    eng::RefPtr<BulletBase> keep = bullets[size_t(index)];
    BulletBase* bullet = keep.get();
    if (bullet->type == tbulletEnemyLaser) {
        if (ObjBase* shooter = bullet->getTarget()) shooter->setIsLaserDie(true);
    }
    clearBulletTarget(bullet);
    bullet->destory();
    bullet->removeFromParent(true);
    // destory() of a projectile may have erased others; find this one again.
    if (index < int(bullets.size()) && bullets[size_t(index)] == bullet) {
        eraseListed(bullets.vec(), index);
    } else if (int at = findListed(bullets.vec(), bullet); at >= 0) {
        // A BulletCombineBall lists its 21 balls during its own init, so in an empty list they
        // take 0 to 20 and it takes 21. Removing them in destory() moves it to 0, and index 21 no
        // longer fits.
        eraseListed(bullets.vec(), at);
    }
}

void BulletCon::clearAll() {
    walkBackwards(bullets.vec(), [](BulletBase* b, int i) {
        if (b->type == tbulletEnemyLaser) {
            // The shooter learns its beam is gone; the next pass culls the parked beam.
            if (ObjBase* shooter = b->getTarget()) shooter->setIsLaserDie(true);
            b->setPosition(9999, 9999);
            return;
        }
        b->isAlive = false;
        erase(i);
    });
}

void BulletCon::clearBulletTarget(ObjBase* object) {
    // A projectile's target is a weak link: with none to it, no projectile holds it.
    if (!object || !object->hasWeakRefs()) return;
    for (auto& b : bullets)
        if (b->getTarget() == object) b->setTarget(nullptr);
}

bool BulletCon::cullOrUpdate(int index, float dt, float tankAngle, Vec2 tankPos) {
    // An erase earlier in the same pass can leave the caller with an index past the end.
    if (index < 0 || index >= int(bullets.size())) return false;
    BulletBase* b = bullets[size_t(index)].get();
    Vec2 at = b->position();
    // A cluster ball's position is relative to its parent, so it is converted before the
    // comparison with the screen.
    if (b->type == tbulletOrgiBall && b->parent()) at = b->parent()->convertToWorldSpace(at);
    const eng::Size screen = OrvGlobal::shared()->visibleSize;
    const eng::Rect onScreen(0, 0, screen.width, screen.height);
    if (!b->isAlive || !onScreen.contains(at)) {
        if (b->type == tbulletEnemyLaser) {
            // A beam's origin may lie up to 300 outside the screen. At x = -120 it is kept but not
            // updated in this pass; at x = -301 it is erased.
            const eng::Rect wide(-300, -300, screen.width + 600, screen.height + 600);
            if (!wide.contains(at)) erase(index);
        } else if (b->type != tbulletOrgiBall) {
            erase(index);
        }
        // False does not always mean erased: a beam within the margin and a cluster ball stay
        // listed, the ball until its cluster or another caller removes it.
        return false;
    }
    // update may get the projectile erased; without this reference the object could be freed while
    // its own method still runs.
    eng::RefPtr<BulletBase> keep(b);
    b->update(dt, tankAngle, tankPos);
    return true;
}

void BulletCon::updateAll(float dt, float tankAngle, Vec2 tankPos) {
    walkBackwards(bullets.vec(), [&](BulletBase*, int i) { cullOrUpdate(i, dt, tankAngle, tankPos); });
}
