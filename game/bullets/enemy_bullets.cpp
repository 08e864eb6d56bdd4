/*
 * Pairs type codes with creation functions and hands them to BulletCon, so that enemy projectiles
 * can be made from a code alone, without their concrete classes being named.
 */
#include "game/bullets/enemy_bullets.h"

#include "game/bullets/bullet_bomb.h"
#include "game/bullets/bullet_combine_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_delay_track.h"
#include "game/bullets/bullet_enemy_bomb.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_enemy_track.h"
#include "game/bullets/bullet_flower_bomb.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/bullets/bullet_ogri_ball.h"
#include "game/bullets/bullet_rebound_ball.h"
#include "game/bullets/bullet_vertical_bomb.h"

namespace {
// Every instantiation has the same signature, so classes whose create() returns their own pointer
// type all fit one factory type. The conversion to BulletBase* needs the full definition of T,
// hence the includes above.
template <class T>
BulletBase* make(int owner) {
    return T::create(owner);
}
}  // namespace

void RegisterEnemyBullets() {
    BulletCon::setFactory(tbulletBomb, &make<BulletBomb>);
    BulletCon::setFactory(tbulletEnemyTrack, &make<BulletEnemyTrack>);
    BulletCon::setFactory(tbulletVerticalBomb, &make<BulletVerticalBomb>);
    BulletCon::setFactory(tbulletFreeBall, &make<BulletFreeBall>);
    BulletCon::setFactory(tbulletDelayTrack, &make<BulletDelayTrack>);
    BulletCon::setFactory(tbulletBombStren, &make<BulletBombStren>);
    BulletCon::setFactory(tbulletEnemyLaser, &make<BulletEnemyLaser>);
    BulletCon::setFactory(tbulletBossChengShiBomb, &make<BulletBossChengShiBomb>);
    BulletCon::setFactory(tbulletEnemyBomb, &make<BulletEnemyBomb>);
    BulletCon::setFactory(tbulletFlowerBomb, &make<BulletFlowerBomb>);
    // Code and class are spelled differently here. CollisionPass checks for this code to convert
    // the ball's position through its parent node.
    BulletCon::setFactory(tbulletOrgiBall, &make<BulletOgriBall>);
    BulletCon::setFactory(tbulletCombineBall, &make<BulletCombineBall>);
    BulletCon::setFactory(tbulletReboundBall, &make<BulletReboundBall>);
}
