// The tank's super skills: scatter volley, lightning storm and nuclear bomb, and the battlefield-wide
// operations they share.
#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/enemies/enemy_con.h"
#include "game/fx/effect_con.h"
#include "game/fx/shake.h"
#include "game/player/player.h"

namespace {

constexpr int kFlashDepth = 2000;
constexpr float kSecondVolleyDelay = 0.5f;
constexpr float kLightTickInterval = 0.1f;
constexpr int kBallSkillDamage = 50;
constexpr int kBombDamage = 150;
constexpr float kBombCloudTime = 4;

}  // namespace

// With no play field running, the tank's parent stands in. That may be null when the tank is not
// attached, so callers check the result.
eng::Node* Player::playField() {
    if (PlayField* game = PlayField::current()) return game->fieldNode();
    return parent();
}

// Serves as the last step of action sequences, which pass in the node they ran on. It uses no
// player state, so it also works once the tank is gone.
void Player::clearSprite(eng::Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->removeFromParent(true);
}

// Ignores the node it is given and works on the stored layer. The field is cleared before the
// removal, so it never points at a layer already taken down.
void Player::clearSuperBombLayer(eng::Node*) {
    eng::Layer* layer = superBombLayer.get();
    superBombLayer.reset();
    if (!layer) return;
    layer->setVisible(false);
    layer->removeFromParent(true);
}

// Lays two blinking pictures over the screen, the given one at once and a white one whose blink
// starts 0.03 s later. Each removes itself after blinking three times in 0.15 s.
void Player::flashScreen(const char* imageFile) {
    OrvGlobal* g = OrvGlobal::shared();
    auto flash = [&](const char* image, float lead) {
        eng::Sprite* s = eng::Sprite::create(image);
        s->setPosition(g->screenCenter);
        // Half the visible size is the right scale for a picture two units across: 2 * (width / 2)
        // = width.
        s->setScale(g->visibleSize.width * 0.5f, g->visibleSize.height * 0.5f);
        s->setOpacity(240);
        addChild(s, kFlashDepth);
        std::vector<eng::IntervalAction*> steps;
        if (lead > 0) steps.push_back(eng::Delay::create(lead));
        steps.push_back(eng::Blink::create(0.15f, 3));
        steps.push_back(eng::Call::createWithTarget(&Player::clearSprite));
        s->runAction(eng::Sequence::create(steps));
    };
    flash(imageFile, 0);
    flash("game/2X2_white.png", 0.03f);
}

// Removes the enemy's shots and leaves the player's own. Walking from the back means that erasing
// an entry does not shift those still to be visited.
void Player::clearAllBullet() {
    auto& bullets = BulletCon::bullets;
    for (int i = int(bullets.size()) - 1; i >= 0; --i) {
        // die() can shorten the list by more than one entry, so the index is checked again on
        // every round.
        if (size_t(i) >= bullets.size()) continue;
        // The extra reference keeps the shot alive through die() and the erase, after the list may
        // have let go of it.
        eng::RefPtr<BulletBase> keep = bullets[size_t(i)];
        BulletBase* b = keep.get();
        if (b->owner != oEnemy) continue;
        if (b->type == tbulletEnemyLaser) {
            // The shooter keeps aiming its beam unless told; the cull removes the parked beam.
            if (ObjBase* shooter = b->getTarget()) shooter->setIsLaserDie(true);
            b->setPosition(9999, 9999);
            continue;
        }
        b->die();
        b->isAlive = false;
        // die() may have changed the list; erase this shot wherever it is now.
        if (size_t(i) < bullets.size() && bullets[size_t(i)] == b)
            BulletCon::erase(i);
        else
            BulletCon::erase(b);
    }
}

// Follows the same pattern as clearAllBullet: back to front, with a held reference and a fresh
// look at the index after die().
void Player::hurtAllEnemy(int amount) {
    auto& enemies = EnemyCon::enemys;
    for (int i = int(enemies.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= enemies.size()) continue;
        eng::RefPtr<EnemyBase> keep = enemies[size_t(i)];
        EnemyBase* e = keep.get();
        // A wreck waiting for removal has had its explosion and credit already.
        if (!e->isAlive) continue;
        // A true result from hurt() is taken as the killing blow; enemies that survive stay in the
        // list untouched.
        if (!e->hurt(amount)) continue;
        e->die();
        if (size_t(i) < enemies.size() && enemies[size_t(i)] == e)
            EnemyCon::erase(i);
        else
            EnemyCon::erase(e);
    }
}

// Unlike hurtAllEnemy, this neither calls die() nor erases anything. The held reference covers the
// case where hurt() itself changes the list.
void Player::hurtAllBoss(int amount) {
    auto& bosses = BossCon::bosses;
    for (int i = int(bosses.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= bosses.size()) continue;
        eng::RefPtr<BossBase> keep = bosses[size_t(i)];
        // The boss notices its own end.
        keep->hurt(amount);
    }
}

// Fires one volley now and one 0.5 s later; a repeat count of 0 means the timer runs once. The
// running number gives each use its own timer name, so a second use within that half second does
// not disturb the first.
void Player::superBall() {
    flashScreen("game/2X2_red.png");
    _superBall(0);
    schedule([this](float dt) { _superBall(dt); }, "_superBall#" + std::to_string(++skillRuns_),
             kSecondVolleyDelay, 0);
}

// Also called directly by power mode at its start and end, which is why the time argument is
// unused. Clearing and damage come before the body check, so they happen even when there is no
// body to fire from.
void Player::_superBall(float) {
    clearAllBullet();
    hurtAllBoss(kBallSkillDamage);
    hurtAllEnemy(kBallSkillDamage);
    eng::Sprite* b = body();
    if (!b) return;
    char frame[40];
    std::snprintf(frame, sizeof frame, "tank%d_bullet_sandan.png", tankId + 1);
    const Vec2 from = b->position() + radiusOffset;
    for (int k = 0; k < kSkillBallCount; ++k) {
        // The balls fan out in steps of 5 degrees from -90: ball 0 heads at -90, ball 18 at 0.
        float heading = -90.0f + 5.0f * float(k);
        BulletBase* ball = BulletCon::spawnBullet(tbulletBall, from, heading, oPlayer);
        if (!ball) continue;
        // Only the picture needs the concrete ball type; damage and speed are set on whatever
        // bullet was spawned.
        if (auto* asBall = dynamic_cast<BulletBall*>(ball)) asBall->setBodyFrame(frame);
        ball->setDamage(10);
        ball->setSpeed(550);
    }
}

// Splits the storm into show and effect: the bolts and strikes are only seen, while the timed
// _superLight calls do the damage.
void Player::superLight() {
    flashScreen("game/2X2_red.png");
    clearAllBullet();
    OrvGlobal* g = OrvGlobal::shared();
    for (int k = 0; k < kSkillBoltCount; ++k) {
        // Pictures only: a bolt's damage is dealt per second, and this one has none.
        if (BulletBase* bolt =
                BulletCon::spawnBullet(tbulletLight, g->screenCenter, 6.0f * float(k), oPlayer))
            bolt->setDamage(0);
    }
    // The repeat count leaves out the first call, hence the minus one. The first damage falls 0.1
    // s after the flash, not at once.
    schedule([this](float dt) { _superLight(dt); }, "_superLight#" + std::to_string(++skillRuns_),
             kLightTickInterval, kSkillLightTicks - 1);
    for (int i = 0; i < 10; ++i) {
        float x =
            VisualRandom::range(g->visibleOrigin.x + 100, g->visibleOrigin.x + g->visibleSize.width - 100);
        float y = g->visibleOrigin.y + g->visibleSize.height * 0.5f;
        // The strikes spread out over time: number 0 comes at once, number 9 between 0.45 and 0.9
        // s.
        float delay = VisualRandom::range(0.05f * float(i), 0.1f * float(i));
        EffectCon::shared()->superLight(Vec2(x, y), delay);
    }
}

void Player::_superLight(float dt) {
    int n = int(dt * 100);
    hurtAllEnemy(n);
    hurtAllBoss(n);
}

// Damage and bullet clearing come first and depend on no scenery; the shake and the clouds follow
// only if there is a field or a background to carry them.
void Player::superBomb() {
    flashScreen("game/2X2_red.png");
    hurtAllEnemy(kBombDamage);
    hurtAllBoss(kBombDamage);
    clearAllBullet();

    // An earlier blast's clouds go at once, with the timer that would have removed them.
    if (eng::Layer* old = superBombLayer.get()) {
        // clearSuperBombLayer removes whatever layer is stored at that time, so an old timer left
        // running would take down the new clouds too early.
        old->stopAllActions();
        old->removeFromParent(true);
    }
    superBombLayer.reset();

    OrvGlobal* g = OrvGlobal::shared();
    if (PlayField* field = PlayField::current()) {
        eng::Node* game = field->fieldNode();
        // A shake still running would take its jittered position as the place to return to.
        if (eng::Action* running = bombShake_.get()) game->stopAction(running);
        bombShake_ = game->runAction(Shake::create(1.0f, 60));
    }

    GameBgLayer* bg = GameBgLayer::shared();
    if (!bg) {
        // Only the clouds are left out in this case; the bomb effect at the end still plays.
        eng::log("Player::superBomb: no background to draw the clouds on");
    } else {
        eng::Layer* layer = eng::Layer::create();
        layer->setPosition(g->screenCenter + Vec2(0, -200));
        bg->addChild(layer, -2);
        superBombLayer = layer;
        // Four seconds outlast the longest fade below, the stem's three, so the layer goes when
        // nothing on it is visible any more.
        layer->runAction(eng::Sequence::create(
            {eng::Delay::create(kBombCloudTime),
             // The background may outlive the tank by a moment when a game ends.
             eng::Call::createWithTarget([tank = eng::WeakPtr<Player>(this)](eng::Node* n) {
                 // With the tank still there, its stored layer is cleared as well; without it,
                 // only the node itself has to go.
                 if (Player* p = tank.get())
                     p->clearSuperBombLayer(n);
                 else
                     clearSprite(n);
             })}));

        // The grey stem and cap sit on this inner layer and drift up 50 units together, while the
        // red fire and column stay where they are on the outer one.
        eng::Layer* rising = eng::Layer::create();
        layer->addChild(rising, 0);
        rising->runAction(eng::MoveBy::create(2.0f, Vec2(0, 50)));
        eng::Sprite* stem = eng::Sprite::createWithFrameName("gaming_scene_explode_cloud_gray1.png");
        stem->setPosition(0, 0);
        rising->addChild(stem, 0);
        stem->runAction(eng::FadeOut::create(3.0f));
        eng::Sprite* cap = eng::Sprite::createWithFrameName("gaming_scene_explode_cloud_gray2.png");
        cap->setPosition(0, 300);
        cap->setScale(0.9f);
        rising->addChild(cap, 1);
        // The cap swells from 0.9 to full size during the same two seconds in which it fades.
        cap->runAction(eng::Spawn::create({eng::ScaleTo::create(2.0f, 1.0f), eng::FadeOut::create(2.0f)}));

        eng::Sprite* fire = eng::Sprite::createWithFrameName("gaming_scene_explode_cloud_red1.png");
        fire->setPosition(0, -50);
        layer->addChild(fire, 3);
        fire->runAction(eng::FadeOut::create(2.0f));
        eng::Sprite* column = eng::Sprite::createWithFrameName("gaming_scene_explode_cloud_red2.png");
        column->setPosition(0, 150);
        layer->addChild(column, 4);
        column->runAction(eng::FadeOut::create(2.0f));
    }

    EffectCon::shared()->superBomb(g->screenCenter + Vec2(0, -50), 0);
}
