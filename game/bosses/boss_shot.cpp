#include "game/bosses/boss_shot.h"

#include <cmath>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/det_math.h"
#include "game/bullets/bullet_con.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"

namespace boss_shot {

namespace {

void flashNode(eng::Node* n) {
    if (n->runningActionCount() != 0) return;
    n->runAction(eng::Sequence::create(
        {eng::TintTo::create(0.05f, {188, 0, 0}), eng::TintTo::create(0.05f, {255, 255, 255})}));
}
}  // namespace

float headingFromTo(Vec2 a, Vec2 b) {
    return -eng::radToDeg(eng::detAtan2(a.y - b.y, a.x - b.x)) - 90.0f;
}

Vec2 along(float headingDeg) {
    float r = eng::degToRad(headingDeg);
    return Vec2(eng::detSin(r), eng::detCos(r));
}

Vec2 partPoint(const eng::Node* part) {
    if (!part) return Vec2();
    Vec2 p = part->position();
    if (part->parent()) p = p + part->parent()->position();
    return p;
}

Vec2 tankOr(Vec2 fallback) {
    Player* tank = Player::current();
    return tank && tank->body() ? tank->body()->position() : fallback;
}

float damageOf(int bossType, const char* name) {
    BossData* data = LevelDataCon::shared()->getBossData(bossType);
    return data ? data->getBulletDamge(name) : 0.0f;
}

BulletBase* spawnEnemyShot(int type, Vec2 at, float heading) {
    BulletBase* b = BulletCon::spawnBullet(type, at, heading, oEnemy);
    // Some classes set themselves up as the tank's; a boss shot is always the enemy's.
    if (b) b->owner = oEnemy;
    return b;
}

void flashBoss(eng::Node* boss) {
    if (!boss) return;
    std::vector<eng::Node*> direct = boss->children();
    for (eng::Node* c : direct) {
        if (c->childCount() > 0) {
            std::vector<eng::Node*> inner = c->children();
            for (eng::Node* g : inner) flashNode(g);
        } else {
            flashNode(c);
        }
    }
}

}  // namespace boss_shot
