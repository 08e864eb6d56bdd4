/*
 * Gives enemy kinds their shared setup, motion, shooting and death rewards. setUpKind stores the
 * type code and loads speed and HP from the level table, and spawnShot later finds the projectile
 * values by that same type. The base update does nothing; a kind's own can combine moveStep,
 * fireGate and spawnShot. fireGate asks canShoot about the cap and calls rearm once a shot is due.
 */
#include "game/enemies/enemy_base.h"

#include <cmath>
#include <cstdlib>

#include "common/random_engine.h"
#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "game/audio/voice_con.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_parts.h"
#include "game/core/orv_global.h"
#include "game/fx/effect_con.h"
#include "game/fx/lianji_con.h"
#include "game/level/level_data_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_plist_loader.h"

bool EnemyBase::init() {
    Common::QalPlistLoader::GetInstance()->AddPlist("game/aircraft.plist", true);
    if (!PlaneBase::init()) return false;
    isBlood = true;
    owner = oEnemy;
    return true;
}

void EnemyBase::update(float, float, Vec2) {}

int EnemyBase::tableLevel() {
    OrvGlobal* g = OrvGlobal::shared();
    if (g->levelId >= 1 && g->levelId <= LevelDataCon::kLevelCount) return g->levelId;
    // Reached when levelId lies outside the table range; if sceneId does too, level 1 serves.
    if (g->sceneId >= 1 && g->sceneId <= LevelDataCon::kLevelCount) return g->sceneId;
    return 1;
}

PlaneData* EnemyBase::planeDataFor(int t) {
    return LevelDataCon::shared()->getPlaneData(tableLevel(), t);
}

PlaneData* EnemyBase::planeData() const {
    return planeDataFor(type);
}

// Degrees clockwise from straight up, matching the sine and cosine in moveStep: a target directly
// above gives 0, one directly to the right gives -270, the same direction as 90. Results are not
// normalized.
float EnemyBase::headingTo(Vec2 from, Vec2 to) {
    Vec2 v = from - to;
    return -eng::radToDeg(eng::detAtan2(v.y, v.x)) - 90;
}

float EnemyBase::unitRandom() {
    return float(GameRandom::draw() & 0x7fff) / 32767.0f;
}

void EnemyBase::setUpKind(int kindType, eng::Node* body) {
    type = kindType;
    if (body) {
        addChild(body, 0);
        sprite = body;
        radius = (body->contentSize().width + body->contentSize().height) / 4;
    }
    // Without a row, speed and HP keep their earlier values and only the log tells.
    if (PlaneData* row = planeDataFor(kindType)) {
        speed = row->getSpeed();
        HP = row->getHp();
    } else {
        eng::log("EnemyBase: no level table row for type %d in level %d", kindType, tableLevel());
    }
}

float EnemyBase::stepScale() const {
    return Player::isPowerKill ? speedFactor : 1.0f;
}

void EnemyBase::moveStep(float dt) {
    float a = eng::degToRad(angle);
    setPosition(position() + Vec2(eng::detSin(a), eng::detCos(a)) * (speed * dt * stepScale()));
}

bool EnemyBase::canShoot() {
    OrvGlobal* g = OrvGlobal::shared();
    if (g->levelId > 98) return true;
    LevelData* level = LevelDataCon::shared()->getLevelData(g->levelId);
    // A level without data gets a cap of 0, so its enemies never pass the gate.
    int cap = level ? level->maxEnemyBullets : 0;
    int live = 0;
    for (auto& b : BulletCon::bullets)
        if (b->owner == oEnemy) ++live;
    return live < cap;
}

void EnemyBase::rearm(float fixedPause) {
    --fireTimes;
    shootLastTime = 0;
    shootTime = fixedPause > 0 ? fixedPause : Common::RandomEngine::RandSmallFloat(fireTimeMin, fireTimeMax);
}

// The order of the tests matters. At the projectile cap the clock stands still, but it keeps
// running while the enemy is beyond the sides or out of shots. One that waited outside longer than
// shootTime therefore fires on its first frame inside, if the cap allows. Only x is tested, not
// height.
bool EnemyBase::fireGate(float dt, bool positionTest, float fixedPause) {
    if (!canShoot()) return false;
    shootLastTime += dt;
    if (fireTimes <= 0) return false;
    if (positionTest) {
        OrvGlobal* g = OrvGlobal::shared();
        float x = position().x;
        if (!(x > 0 && x < g->visibleSize.width + g->visibleOrigin.x)) return false;
    }
    if (shootLastTime < shootTime) return false;
    rearm(fixedPause);
    return true;
}

BulletBase* EnemyBase::spawnShot(int bulletType, Vec2 at, float heading) {
    BulletBase* b = BulletCon::spawnBullet(bulletType, at, heading, oEnemy);
    // Callers must expect null here. Without a table row the projectile keeps the damage and HP it
    // was spawned with.
    if (!b) return nullptr;
    if (PlaneData* row = planeData()) {
        b->damage = row->getBulletDamage();
        b->HP = row->getBulletHp();
    }
    b->owner = oEnemy;
    return b;
}

void EnemyBase::setFlipped(bool flipped) {
    if (auto* body = dynamic_cast<eng::Sprite*>(sprite)) body->setFlippedX(flipped);
}

bool EnemyBase::isFlipped() const {
    auto* body = dynamic_cast<eng::Sprite*>(sprite);
    return body && body->isFlippedX();
}

void EnemyBase::die() {
    // Drawn from the visual stream so that the choice of sound leaves the gameplay draws unmoved.
    VoiceCon::shared()->playEffect(VisualRandom::unit15() < 0.5f ? "wav/expl_medium.mp3" : "wav/destroy.mp3");
    EffectCon::shared()->enemyNormalExplode(position());
    CoinCon::shared()->addCoin(1, position(), money);
    OrvGlobal* g = OrvGlobal::shared();
    Player* tank = Player::current();
    // Kills add no energy during power mode or in unlimited mode.
    if (tank && !Player::isPowerKill && !g->isUnlimited) {
        tank->energy += power;
        // The first two levels fill the gauge faster.
        if (g->sceneId == 1 && g->levelId == 1)
            tank->energy = float(double(tank->energy) + 2.5 * double(power));
        if (g->sceneId == 2 && g->levelId == 2)
            tank->energy = float(double(tank->energy) + 1.5 * double(power));
    }
    LianJiCon::shared()->killEnemy();
}
