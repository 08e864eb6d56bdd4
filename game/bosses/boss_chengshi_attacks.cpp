// The city giant's two attacks: the aimed shot from its gun and the jump that rains bombs or throws balls.
#include <cstdlib>

#include "engine/action/actions.h"
#include "game/bosses/boss_chengshi.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/player/player.h"

namespace {
constexpr float kShotDelay = 0.1f;
constexpr float kLandDelay = 0.8f;
constexpr int kThrownBalls = 4;
constexpr float kThrowHeight = 50;
constexpr int kBombSlots = 6;
constexpr float kBombSpacing = 150;
constexpr float kBombStart = 20;
constexpr float kShakeStep = 0.05f;
constexpr float kShake = 10;

float damageOf(const char* name) {
    return boss_shot::damageOf(tBossChengShi, name);
}
}  // namespace

void BossChengShi::shootBall() {
    if (skeleton) skeleton->setAnimation("shot", false);
    scheduleOnce([this](float dt) { _shootBall(dt); }, "_shootBall", kShotDelay);
}

void BossChengShi::_shootBall(float) {
    // A shot still pending when the giant falls stays in its gun.
    if (!isAlive) return;
    Vec2 from = position() + kMuzzle;
    // At the tank's body: the Player node itself never leaves the corner of the screen.
    Player* tank = Player::current();
    Vec2 target = tank && tank->body() ? tank->body()->position() : playerNodePos();
    BulletBase* ball = boss_shot::spawnEnemyShot(tbulletBall, from, boss_shot::headingFromTo(from, target));
    if (ball) ball->damage = damageOf("Scatter");
}

void BossChengShi::shootSkyRocket() {
    if (skeleton) skeleton->setAnimation("jump", false);
    scheduleOnce([this](float dt) { _shootSkyRocket(dt); }, "_shootSkyRocket", kLandDelay);
}

void BossChengShi::_shootSkyRocket(float) {
    if (!isAlive) return;
    OrvGlobal* g = OrvGlobal::shared();
    float u = Base::RandomFloat(0, 1);
    if (u >= 0.5f) {
        for (int k = 0; k < kThrownBalls; ++k) {
            BulletBase* b = boss_shot::spawnEnemyShot(tbulletFreeBall, position() + Vec2(0, kThrowHeight), 0);
            auto* ball = dynamic_cast<BulletFreeBall*>(b);
            if (!ball) continue;
            ball->setNoBlood();
            int r = int(GameRandom::draw() % 5);
            float v = Base::RandomFloat(0, 70);
            // Three in five are thrown forward, toward the tank's side.
            ball->speed = r < 3 ? -(100 + v) : 100 + v;
            ball->velocity = -Base::RandomFloat(200, 300);
            ball->damage = damageOf("Tracker");
        }
    } else {
        // One slot of six is left open so the tank can shelter there; 6 leaves none open.
        int gap = int(GameRandom::draw() % 7);
        for (int i = 0; i < kBombSlots; ++i) {
            if (i == gap) continue;
            float x = kBombSpacing * float(i) + kBombStart + g->visibleOrigin.x;
            if (x > position().x) break;
            BulletBase* bomb =
                boss_shot::spawnEnemyShot(tbulletBossChengShiBomb, Vec2(x, g->visibleSize.height), 180);
            if (bomb) bomb->damage = damageOf("Normal");
        }
    }
    if (PlayField* field = PlayField::current()) {
        eng::Node* scene = field->fieldNode();
        Vec2 down(-kShake, -kShake), up(kShake, kShake);
        scene->runAction(eng::Sequence::create(
            {eng::MoveBy::create(kShakeStep, down), eng::MoveBy::create(kShakeStep, up),
             eng::MoveBy::create(kShakeStep, down), eng::MoveBy::create(kShakeStep, up)}));
    }
}
