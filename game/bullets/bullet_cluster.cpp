/*
 * Keeps a cluster and its child balls in step with the global projectile list: addBall enters a
 * ball in both, and destory takes the remaining ones out again.
 */
#include "game/bullets/bullet_cluster.h"

#include <algorithm>

#include "game/bullets/bullet_con.h"

void BulletCluster::dropNumber(int n) {
    balls.erase(std::remove_if(balls.begin(), balls.end(), [n](const auto& b) { return b->number == n; }),
                balls.end());
}

void BulletCluster::destory() {
    for (int i = int(BulletCon::bullets.size()) - 1; i >= 0; --i) {
        // One erase may remove more than one entry, so the index is checked again.
        if (i >= int(BulletCon::bullets.size())) continue;
        BulletBase* b = BulletCon::bullets[size_t(i)].get();
        if (b->type == tbulletOrgiBall && b->parent() == this) BulletCon::erase(i);
    }
    balls.clear();
}

BulletOgriBall* BulletCluster::addBall(Vec2 at, int number, Vec2 offset, float ballDamage) {
    auto* ball = dynamic_cast<BulletOgriBall*>(BulletCon::spawnBullet(tbulletOrgiBall, at, 0, oEnemy));
    if (!ball) return nullptr;
    ball->number = number;
    ball->offset = offset;
    ball->damage = ballDamage;
    // spawnBullet lists this type without giving it a parent, so it is attached here.
    addChild(ball, 9);
    balls.emplace_back(ball);
    return ball;
}
