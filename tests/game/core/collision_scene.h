#pragma once
#include <cstdio>
#include <random>
#include <string>

#include "game/bullets/bullet_con.h"
#include "game/core/object_types.h"
#include "game/enemies/enemy_con.h"
#include "game/player/player.h"

namespace ih_test {

// A crowded field from a seed, the same every time: enemies of every kind, the tank's shots of every
// kind but the beam, and enemy shots of the kinds it can and cannot hit, spread over the screen.
// Shared by the broad-phase test and the collision benchmark. Banded, the field stands as play has it:
// enemies above, the tank's shots below them, enemy shots between, with gaps, so that few shots hit
// at once, and the shots are plain balls, whose flight costs the same however crowded the field is
// (homing shots look for their targets), so that what grows with the crowd is the hit test. Some shots
// are listed as several objects (a cluster and its balls): `countListed` spawns until the lists hold
// `objects` entries rather than spawning `objects` times.
inline void fillCollisionScene(unsigned seed, int objects, bool banded = false, bool countListed = false,
                               float width = 1365, float height = 768) {
    static const int kEnemies[] = {tEnemyHZJ, tEnemyZDJ,  tEnemyHYZSJ, tEnemyWZZSJ, tEnemyFT,
                                   tEnemyJJJ, tEnemyPHZJ, tEnemyYXZDJ, tEnemyJG,    tEnemyYSJ};
    static const int kPlayerShots[] = {tbulletBall, tbulletRocket, tbulletTrack, tbulletCannon, tbulletLight};
    static const int kEnemyShots[] = {tbulletFreeBall,  tbulletEnemyTrack,  tbulletVerticalBomb,
                                      tbulletEnemyBomb, tbulletReboundBall, tbulletDelayTrack,
                                      tbulletFlowerBomb};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0, width), y(150, height), heading(-180, 180);
    std::uniform_real_distribution<float> top(height * 0.75f, height), middle(height * 0.5f, height * 0.62f),
        bottom(150, height * 0.38f);
    auto enemyY = [&] { return banded ? top(rng) : y(rng); };
    auto enemyShotY = [&] { return banded ? middle(rng) : y(rng); };
    auto playerShotY = [&] { return banded ? bottom(rng) : y(rng); };
    // A quarter enemies, half the tank's shots, a quarter enemy shots.
    auto listed = [] { return int(EnemyCon::enemys.size() + BulletCon::bullets.size()); };
    for (int i = 0; countListed ? listed() < objects : i < objects; ++i) {
        int kind = int(rng() % 4);
        if (kind == 0) {
            EnemyCon::spawnEnemy(kEnemies[rng() % std::size(kEnemies)], heading(rng),
                                 eng::Vec2(x(rng), enemyY()));
        } else if (kind == 3) {
            BulletCon::spawnBullet(kEnemyShots[rng() % std::size(kEnemyShots)],
                                   eng::Vec2(x(rng), enemyShotY()), heading(rng), oEnemy);
        } else {
            BulletCon::spawnBullet(kPlayerShots[rng() % std::size(kPlayerShots)],
                                   eng::Vec2(x(rng), playerShotY()), heading(rng), oPlayer);
        }
    }
}

// What a pass left on the field, in list order: kinds, places and hit points.
inline std::string collisionOutcome() {
    std::string out;
    char line[128];
    for (auto& e : EnemyCon::enemys) {
        std::snprintf(line, sizeof line, "E%d %.3f,%.3f hp%.3f\n", e->type, double(e->position().x),
                      double(e->position().y), double(e->HP));
        out += line;
    }
    for (auto& b : BulletCon::bullets) {
        std::snprintf(line, sizeof line, "B%d/%d %.3f,%.3f hp%.3f\n", b->type, b->owner,
                      double(b->position().x), double(b->position().y), double(b->HP));
        out += line;
    }
    if (Player* tank = Player::current()) {
        std::snprintf(line, sizeof line, "T hp%.3f\n", double(tank->HP));
        out += line;
    }
    return out;
}

}  // namespace ih_test
