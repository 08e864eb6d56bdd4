#include "game/core/collision_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_ogri_ball.h"
#include "game/bullets/bullet_rebound_ball.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/core/collision_pass_grid.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_con.h"
#include "game/fx/effect_con.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"

namespace {

// Deliberately not eng::kRadPerDeg: the beam's reach (and every recorded run) depends on this rounding.
constexpr float kRadiansPerDegree = 0.0174533f;

// The frame's view of the tank: its aim point and angle, or a stand-in when no tank exists.
struct TankView {
    Player* tank = nullptr;
    Vec2 body;
    float angle = 0;
};

TankView tankView() {
    TankView v;
    v.tank = Player::current();
    if (v.tank && v.tank->body()) {
        v.body = v.tank->body()->position();
        v.angle = v.tank->tankAngle;
    } else {
        v.tank = nullptr;
    }
    return v;
}

bool circlesMeet(Vec2 a, float ra, Vec2 b, float rb) {
    return a.distance(b) < ra + rb;
}

Vec2 along(float headingDeg, float length) {
    float a = headingDeg * kRadiansPerDegree;
    return Vec2(eng::detSin(a) * length, eng::detCos(a) * length);
}

// The tank's beam is cut where it last hit.
void cutBeam(BulletBase* beam, float distance) {
    if (auto* laser = dynamic_cast<BulletLaser*>(beam)) {
        laser->beamLength = distance;
        laser->hitTimer = 0;
    }
}

// An enemy projectile the tank's fire can hit.
bool shootable(BulletBase* s) {
    return s->owner == oEnemy && s->isBlood && s->type != tbulletEnemyLaser;
}

// Enemies stand still during a projectile pass.
struct EnemyHooks {
    static void prefetch(EnemyBase* e) { prefetchObject(e); }
    static CollisionRole role(EnemyBase*) { return CollisionRole::Cell; }
    static Vec2 position(EnemyBase* e) { return e->position(); }
};
// Only what the tank's fire can hit is placed. Shots are made hittable (isBlood) by the bosses as they
// fire, outside this pass, and each projectile is placed again after its own update anyway. Cluster
// balls (placed by their cluster's node) are tested always.
struct BulletHooks {
    static void prefetch(BulletBase* b) { prefetchObject(b); }
    static CollisionRole role(BulletBase* b) {
        if (!shootable(b)) return CollisionRole::Skip;
        return b->type == tbulletOrgiBall ? CollisionRole::Always : CollisionRole::Cell;
    }
    static Vec2 position(BulletBase* b) { return CollisionPass::testPosition(b); }
};

using EnemyGrid = CollisionGrid<EnemyBase, EnemyHooks>;
using BulletGrid = CollisionGrid<BulletBase, BulletHooks>;

// The broad phase of the projectile passes: built at the start of each, let go of at its end, its
// storage kept for the next.
struct BroadPhase {
    EnemyGrid enemies;
    BulletGrid bullets;
};

BroadPhase& broadPhase() {
    static BroadPhase grids;
    return grids;
}

CollisionPass::Mode g_mode = CollisionPass::Mode::Auto;
BroadPhase* g_broad = nullptr;
CollisionPass::Stats g_stats;

int gridRebuilds() {
    return broadPhase().enemies.rebuilds() + broadPhase().bullets.rebuilds();
}

// The grids of a pass, built when the mode asks for them or, left to the pass, when the lists are long
// enough: below a few dozen objects walking the lists costs less than keeping a grid.
void startBroadPhase() {
    const size_t listed = BulletCon::bullets.size() + EnemyCon::enemys.size();
    if (g_mode == CollisionPass::Mode::Full ||
        (g_mode == CollisionPass::Mode::Auto && listed < CollisionPass::kGridFrom))
        return;
    BroadPhase& grids = broadPhase();
    grids.enemies.build(EnemyCon::enemys);
    grids.bullets.build(BulletCon::bullets.vec());
    g_broad = &grids;
}

void endBroadPhase() {
    if (!g_broad) return;
    // In the order the grids once went out of scope in: the last holds on the objects drop here.
    g_broad->bullets.release();
    g_broad->enemies.release();
    g_broad = nullptr;
}

void killBullet(BulletBase* b) {
    eng::RefPtr<BulletBase> keep(b);
    if (g_broad) g_broad->bullets.sync(BulletCon::bullets);
    b->die();
    BulletCon::erase(b);
    if (g_broad) g_broad->bullets.removed(b);
}

void killEnemy(EnemyBase* e) {
    eng::RefPtr<EnemyBase> keep(e);
    if (g_broad) g_broad->enemies.sync(EnemyCon::enemys);
    e->die();
    EnemyCon::erase(e);
    if (g_broad) g_broad->enemies.removed(e);
}

// The enemy last in the list that a shot meets, by the grid or by walking the list.
EnemyBase* enemyMet(Vec2 at, float radius) {
    auto meets = [&](EnemyBase* enemy) { return circlesMeet(at, radius, enemy->position(), enemy->radius); };
    if (g_broad) {
        g_broad->enemies.sync(EnemyCon::enemys);
        return g_broad->enemies.lastMeeting(at, radius, meets);
    }
    auto& enemies = EnemyCon::enemys;
    for (int e = int(enemies.size()) - 1; e >= 0; --e)
        if (EnemyBase* enemy = enemies[size_t(e)].get(); meets(enemy)) return enemy;
    return nullptr;
}

// The same for the enemy projectiles the tank's fire can hit.
BulletBase* shotMet(Vec2 at, float radius) {
    auto meets = [&](BulletBase* target) {
        return shootable(target) &&
               circlesMeet(at, radius, CollisionPass::testPosition(target), target->radius);
    };
    if (g_broad) {
        g_broad->bullets.sync(BulletCon::bullets);
        return g_broad->bullets.lastMeeting(at, radius, meets);
    }
    auto& bullets = BulletCon::bullets;
    for (int s = int(bullets.size()) - 1; s >= 0; --s)
        if (BulletBase* target = bullets[size_t(s)].get(); meets(target)) return target;
    return nullptr;
}

}  // namespace

bool CollisionPass::beamHits(Vec2 start, Vec2 beam, Vec2 centre, float r, float& distance) {
    // A target without extent cannot be cut.
    if (r <= 0) return false;
    Vec2 still;
    float t = 0;
    if (!OrvGlobal::movingPointHitMovingEllipse(start, beam, centre, r, r * 0.5f, 0, still, t)) return false;
    Vec2 hit = start + beam * t;
    distance = start.distance(hit);
    return true;
}

Vec2 CollisionPass::testPosition(BulletBase* b) {
    Vec2 at = b->position();
    if (b->type == tbulletOrgiBall && b->parent()) at = b->parent()->convertToWorldSpace(at);
    return at;
}

void CollisionPass::reportTankDestroyed(int destroyerType) {
    char event[48];
    std::snprintf(event, sizeof event, "tank_dead_attack_type_%d", OrvGlobal::shared()->sceneId);
    SDKCall::CalcStatisticsStr(event, objTypeName(destroyerType));
}

void CollisionPass::run(float dt) {
    bulletPass(dt);
    enemyPass(dt);
}

void CollisionPass::setMode(Mode mode) {
    g_mode = mode;
}

CollisionPass::Mode CollisionPass::mode() {
    return g_mode;
}

const CollisionPass::Stats& CollisionPass::stats() {
    return g_stats;
}

void CollisionPass::bulletPass(float dt) {
    TankView view = tankView();
    auto& bullets = BulletCon::bullets.vec();
    const int rebuildsBefore = gridRebuilds();
    startBroadPhase();
    // Projectiles spawned during the pass wait for the next frame; any erased meanwhile (targets at
    // lower indices included) are passed over.
    walkBackwards(bullets, [&](BulletBase* b, int i) {
        bool kept = BulletCon::cullOrUpdate(i, dt, view.angle, view.body);
        // Its own update may have taken it out.
        bool listed = indexFrom(bullets, b, std::min(i, int(bullets.size()) - 1)) >= 0;
        if (g_broad) {
            if (listed)
                g_broad->bullets.moved(b);
            else
                g_broad->bullets.removed(b);
        }
        if (!kept || !listed) return;
        if (b->owner == oPlayer) {
            if (b->type == tbulletLaser)
                playerBeam(b, dt);
            else
                playerShot(b, dt);
        } else if (b->owner == oEnemy) {
            enemyShot(b, view.tank, dt);
        }
    });
    if (g_broad) {
        // Less the two builds that started the pass.
        g_stats.gridRebuilds += gridRebuilds() - rebuildsBefore - 2;
        ++g_stats.gridPasses;
    }
    endBroadPhase();
}

void CollisionPass::findHits(std::vector<Hit>& out) {
    out.clear();
    auto& bullets = BulletCon::bullets.vec();
    startBroadPhase();
    for (int i = int(bullets.size()) - 1; i >= 0; --i) {
        BulletBase* b = bullets[size_t(i)].get();
        if (i >= 8) prefetchObject(bullets[size_t(i - 8)].get());
        if (g_broad) g_broad->bullets.moved(b);
        if (b->owner != oPlayer || b->type == tbulletLaser) continue;
        const Vec2 at = b->position();
        EnemyBase* enemy = enemyMet(at, b->radius);
        BulletBase* target = shotMet(at, b->radius);
        if (enemy || target) out.push_back({b, enemy, target});
    }
    endBroadPhase();
}

void CollisionPass::playerBeam(BulletBase* beam, float dt) {
    Vec2 start = beam->position();
    Vec2 reach = along(beam->getAngle(), kLaserReach);
    int amount = int(beam->damage * dt);
    auto& enemies = EnemyCon::enemys;
    for (int e = int(enemies.size()) - 1; e >= 0; --e) {
        EnemyBase* enemy = enemies[size_t(e)].get();
        if (!enemy->isAlive) continue;
        float distance = 0;
        if (!beamHits(start, reach, enemy->position(), enemy->radius, distance)) continue;
        cutBeam(beam, distance);
        if (enemy->hurt(amount)) killEnemy(enemy);
        break;
    }
    auto& bullets = BulletCon::bullets;
    for (int s = int(bullets.size()) - 1; s >= 0; --s) {
        BulletBase* shot = bullets[size_t(s)].get();
        if (!shootable(shot)) continue;
        float distance = 0;
        if (!beamHits(start, reach, testPosition(shot), shot->radius, distance)) continue;
        cutBeam(beam, distance);
        if (shot->hurt(amount)) killBullet(shot);
        break;
    }
}

bool CollisionPass::playerShot(BulletBase* shot, float dt) {
    eng::RefPtr<BulletBase> keep(shot);
    const bool bolt = shot->type == tbulletLight;
    const bool blast = shot->type == tbulletCannon;
    // Bolts hurt by the second, blasts every frame they stand; the rest are spent on their first hit.
    const int amount = bolt ? int(shot->damage * dt) : int(shot->damage);
    const bool usedUpOnHit = !bolt && !blast;
    Vec2 at = shot->position();

    if (EnemyBase* enemy = enemyMet(at, shot->radius)) {
        if (enemy->hurt(amount)) killEnemy(enemy);
        if (usedUpOnHit) {
            killBullet(shot);
            return false;
        }
    }
    if (BulletBase* target = shotMet(at, shot->radius)) {
        if (target->hurt(amount)) killBullet(target);
        if (usedUpOnHit) {
            killBullet(shot);
            return false;
        }
    }
    return true;
}

void CollisionPass::enemyShot(BulletBase* shot, Player* tank, float dt) {
    if (!tank) return;
    eng::RefPtr<BulletBase> keep(shot);
    Vec2 centre = tank->body()->position() + tank->radiusOffset;

    if (shot->type == tbulletEnemyLaser) {
        auto* beam = dynamic_cast<BulletEnemyLaser*>(shot);
        if (!beam) return;
        float distance = 0;
        if (!beamHits(shot->position(), along(shot->getAngle(), beam->beamLength), centre, tank->radius,
                      distance))
            return;
        beam->beamLength = distance;
        beam->hitTimer = 0;
        if (tank->hurt(shot->damage * dt)) reportTankDestroyed(shot->type);
        return;
    }

    Vec2 at = testPosition(shot);
    if (circlesMeet(centre, tank->radius, at, shot->radius)) {
        bool destroyed = tank->hurt(shot->damage);
        if (destroyed) {
            reportTankDestroyed(shot->type);
            eng::logDebug("dead");
        }
        killBullet(shot);
        return;
    }
    if (at.y >= centre.y) return;

    // It has come down past the tank's line.
    switch (shot->type) {
        case tbulletVerticalBomb:
            if (auto* bomb = dynamic_cast<BulletVerticalBomb*>(shot); bomb && bomb->armed) bomb->chufa();
            break;
        case tbulletOrgiBall:
            if (auto* ball = dynamic_cast<BulletOgriBall*>(shot); ball && !ball->isGrounbExplode) return;
            break;
        case tbulletReboundBall:
            if (auto* cluster = dynamic_cast<BulletReboundBall*>(shot); cluster && cluster->reBoundTimes > 0)
                return;
            break;
        default:
            break;
    }
    killBullet(shot);
}

void CollisionPass::enemyPass(float dt) {
    TankView view = tankView();
    auto& enemies = EnemyCon::enemys.vec();
    walkBackwards(enemies, [&](EnemyBase* e, int i) {
        if (!EnemyCon::cullOrUpdate(i, dt, view.angle, view.body)) return;
        if (indexFrom(enemies, e, i) < 0 || !view.tank) return;
        Player* tank = view.tank;

        if (e->type == tEnemySFJ) {
            // The diver bursts once it is down past the tank, hitting it only if it is close.
            if (e->position().y >= view.body.y) return;
            if (circlesMeet(view.body, tank->radius, e->position(), e->radius) && tank->hurt(kDiverDamage))
                reportTankDestroyed(e->type);
            EffectCon::shared()->planeDie(e->position());
            EnemyCon::erase(e);
        } else if (e->type == tEnemyZJC) {
            if (!circlesMeet(view.body, tank->radius, e->position(), e->radius)) return;
            EffectCon::shared()->planeDie(e->position());
            if (tank->hurt(kRamDamage)) reportTankDestroyed(e->type);
            EnemyCon::erase(e);
        }
    });
}
