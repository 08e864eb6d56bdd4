/*
 * Keeps the live enemies of the current world. spawnEnemy builds one by type code, lists it, adds
 * it to the layer and gives it heading, position and firing figures; init has to run before that,
 * since it sets the layer and installs the enemy projectiles. Each frame updateAll hands every
 * entry to cullOrUpdate, which erases an enemy that has flown out or runs its update. clearAll
 * empties the list through erase, while reset drops the references without calling destory.
 */
#include "game/enemies/enemy_con.h"

#include <algorithm>

#include "common/random_engine.h"
#include "engine/base/log.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/enemy_bullets.h"
#include "game/bullets/target_lists.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_kinds.h"
#include "game/level/level_data_con.h"
#include "game/pickups/box.h"

WorldList<EnemyBase, &GameWorld::enemys> EnemyCon::enemys;
WorldField<eng::Node*, &GameWorld::enemyLayer> EnemyCon::_layer;

namespace {
// A snapshot of raw pointers that holds no references, so it must not be kept past a change to the
// list.
std::vector<ObjBase*> enemyTargets() {
    std::vector<ObjBase*> list;
    list.reserve(EnemyCon::enemys.size());
    for (auto& e : EnemyCon::enemys) list.push_back(e.get());
    return list;
}
}  // namespace

bool EnemyCon::init(eng::Node* layer) {
    if (!layer) return false;
    // reset nulls the layer, so it has to come before the assignment.
    reset();
    _layer = layer;
    RegisterEnemyBullets();
    TargetLists::enemies = &enemyTargets;
    return true;
}

void EnemyCon::reset() {
    _layer = nullptr;
    enemys.clear();
}

EnemyBase* EnemyCon::create(int type) {
    switch (type) {
        case tEnemyHZJ:
            return EnemyHZJ::create();
        case tEnemyZDJ:
            return EnemyZDJ::create();
        case tEnemyHYZSJ:
            return EnemyHYZSJ::create();
        case tEnemyWZZSJ:
            return EnemyWZZSJ::create();
        case tEnemyFT:
            return EnemyFT::create();
        case tEnemyJJJ:
            return EnemyJJJ::create();
        case tEnemyPHZJ:
            return EnemyPHZJ::create();
        case tEnemyYXZDJ:
            return EnemyYXZDJ::create();
        case tEnemySFJ:
            return EnemySFJ::create();
        case tEnemyJG:
            return EnemyJG::create();
        case tEnemyZJC:
            return EnemyZJC::create();
        case tEnemyTK:
            return EnemyTank::create();
        case tEnemyYSJ:
            return EnemyYSJ::create();
        default:
            return nullptr;
    }
}

EnemyBase* EnemyCon::spawnEnemy(int type, float heading, Vec2 position) {
    EnemyBase* e = create(type);
    if (!e) {
        eng::log("EnemyCon::spawnEnemy: no enemy of type %d", type);
        return nullptr;
    }
    enemys.emplace_back(e);
    noteListed(e, int(enemys.size()) - 1);
    // Under the tank (5): depth 1 or 2.
    int depth = int(1 + 2 * EnemyBase::unitRandom());
    if (_layer) _layer->addChild(e, depth);
    e->angle = heading;
    e->setPosition(position);
    if (PlaneData* row = EnemyBase::planeDataFor(type)) {
        e->fireTimeMax = row->getFireTimeMax();
        e->fireTimeMin = row->getFireTimeMin();
        e->fireTimes = row->getFireTimes();
        // The first wait is drawn between the row's two limits, so enemies spawned together need
        // not fire together.
        e->shootTime = Common::RandomEngine::RandSmallFloat(e->fireTimeMin, e->fireTimeMax);
    }
    e->type = type;
    // This kind steers by node rotation and takes its side from x, not from heading: at x = -50 it
    // gets rotation 90 and dir true, and flies right.
    if (type == tEnemySFJ) {
        auto* diver = static_cast<EnemySFJ*>(e);
        bool fromLeft = position.x < 0;
        diver->setFlipped(!fromLeft);
        diver->setRotation(fromLeft ? 90 : -90);
        diver->setDir(fromLeft);
    } else if (heading < 0) {
        e->setFlipped(true);
    }
    return e;
}

void EnemyCon::erase(int index) {
    if (index < 0 || index >= int(enemys.size())) {
        eng::log("EnemyCon::erase: index %d outside the list of %zu", index, enemys.size());
        return;
    }
    EnemyBase* enemy = enemys[size_t(index)].get();
    noteListed(enemy, index);
    erase(enemy);
}

void EnemyCon::erase(EnemyBase* enemy) {
    if (!enemy) return;
    if (findListed(enemys.vec(), enemy) < 0) return;
    // Holds the enemy through the calls below, as leaving its parent and the list could free it
    // halfway.
    eng::RefPtr<EnemyBase> keep(enemy);
    // The box it carried falls on its own.
    if (Box* box = enemy->carriedBox.get()) box->setTarget(nullptr);
    clearBulletTarget(enemy);
    enemy->destory();
    enemy->removeFromParent(true);
    // destory() may have erased others.
    if (int at = findListed(enemys.vec(), enemy); at >= 0) eraseListed(enemys.vec(), at);
}

void EnemyCon::clearAll() {
    walkBackwards(enemys.vec(), [](EnemyBase*, int i) { erase(i); });
}

void EnemyCon::clearBulletTarget(EnemyBase* enemy) {
    BulletCon::clearBulletTarget(enemy);
}

bool EnemyCon::cullOrUpdate(int index, float dt, float tankAngle, Vec2 tankPos) {
    if (index < 0 || index >= int(enemys.size())) return false;
    // A reference of its own keeps the enemy alive should its update take it off the list.
    eng::RefPtr<EnemyBase> e = enemys[size_t(index)];
    float x = e->position().x;
    float width = OrvGlobal::shared()->visibleSize.width;
    // The sign of angle picks the exit side: on a 1280 wide screen a right-going enemy stays while
    // x is below 1480, a left-going one while x is above -100. An angle of 0 fails both tests.
    bool stays = (e->angle < 0 && x > -100) || (e->angle > 0 && x < width + 200);
    if (!stays) {
        erase(e.get());
        return false;
    }
    e->update(dt, tankAngle, tankPos);
    return true;
}

void EnemyCon::updateAll(float dt, float tankAngle, Vec2 tankPos) {
    // Going from the end, erasing entry i leaves the lower indexes still to come in place.
    walkBackwards(enemys.vec(), [&](EnemyBase*, int i) { cullOrUpdate(i, dt, tankAngle, tankPos); });
}
