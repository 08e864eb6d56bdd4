// The tank's hits on bosses and their parts, and the death sequence they start.
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"

namespace {
constexpr float kBeamReach = 1365;
// A shot's path this frame for the hit test.
constexpr float kShotReach = 20;
// Used when no background has scrolled yet, so the drift still ends.
constexpr float kFallbackGroundSpeed = 100;
constexpr int kBursts = 5;

bool hitsEllipse(Vec2 start, Vec2 move, Vec2 centre, float a, float b, float& t) {
    Vec2 still;
    return OrvGlobal::movingPointHitMovingEllipse(start, move, centre, a, b, 0, still, t);
}

void cutBeam(BulletBase* laser, Vec2 move, float t) {
    auto* beam = dynamic_cast<BulletLaser*>(laser);
    if (!beam) return;
    beam->hitTimer = 0;
    beam->beamLength = (move * t).length();
}

// The part of the boss a shot meets first in the boss's list, or null.
BossComponentBase* firstPartHit(BossBase* boss, Vec2 start, Vec2 move, bool ellipse, float& t) {
    for (auto& part : boss->parts) {
        if (!part->isAlive) continue;
        float r = part->radius;
        if (hitsEllipse(start, move, boss->position() + part->PosOffset, r, ellipse ? r * 0.5f : r, t))
            return part.get();
    }
    return nullptr;
}

bool hitsBody(BossBase* boss, Vec2 start, Vec2 move, float& t) {
    return hitsEllipse(start, move, boss->position(), boss->radius, boss->radius * 0.5f, t);
}
}  // namespace

eng::Rect BossCon::keepRect() {
    Size vs = OrvGlobal::shared()->visibleSize;
    return {-100, -100, vs.width + 100, vs.height + 800};
}

void BossCon::hitPass(float dt) {
    eng::Rect keep = keepRect();
    walkBackwards(BulletCon::bullets.vec(), [&](BulletBase* b, int i) {
        if (b->owner != oPlayer) return;
        if (!b->isAlive || !keep.contains(b->position())) {
            BulletCon::erase(i);
            return;
        }
        if (b->type == tbulletLaser)
            hitByLaser(b, dt);
        else
            hitByBullet(b, dt);
    });
}

void BossCon::hitByLaser(BulletBase* laser, float dt) {
    Vec2 start = laser->position();
    Vec2 move = boss_shot::along(laser->angle) * kBeamReach;
    int amount = int(std::trunc(laser->damage * dt));
    walkBackwards(bosses.vec(), [&](BossBase* boss, int) {
        float t = 0;
        if (eng::RefPtr<BossComponentBase> part = firstPartHit(boss, start, move, true, t)) {
            cutBeam(laser, move, t);
            if (part->hurt(amount)) part->die();
            if (boss->hurt(amount)) startDeath(boss);
            return true;
        }
        if (boss->isAlive && hitsBody(boss, start, move, t)) {
            cutBeam(laser, move, t);
            if (boss->hurt(amount)) startDeath(boss);
            return false;
        }
        return true;
    });
}

bool BossCon::hitByBullet(BulletBase* bullet, float dt) {
    eng::RefPtr<BulletBase> keep(bullet);
    Vec2 start = bullet->position();
    Vec2 move = boss_shot::along(bullet->angle) * kShotReach;
    // A lightning bolt burns per second and flies on; every other shot is used up by its hit.
    bool bolt = bullet->type == tbulletLight;
    int amount = int(std::trunc(bolt ? bullet->damage * dt : bullet->damage));
    auto spend = [&] {
        bullet->die();
        BulletCon::erase(bullet);
    };
    bool usedUp = false;
    walkBackwards(bosses.vec(), [&](BossBase* boss, int) {
        float t = 0;
        if (eng::RefPtr<BossComponentBase> part = firstPartHit(boss, start, move, false, t)) {
            if (part->hurt(amount)) part->die();
            bool kill = boss->hurt(amount);
            if (!bolt) spend();
            if (kill) startDeath(boss);
            if (!bolt) {
                usedUp = true;
                return false;
            }
        }
        if (boss->isAlive && hitsBody(boss, start, move, t)) {
            bool kill = boss->hurt(amount);
            if (!bolt) spend();
            if (kill) startDeath(boss);
            usedUp = !bolt;
            return false;
        }
        return true;
    });
    return usedUp;
}

void BossCon::startDeath(BossBase* boss) {
    if (!boss || boss->deathStarted) return;
    boss->deathStarted = true;
    boss->stopAllActions();
    Vec2 at = boss->position();
    // The city boss sinks; every other one drifts off to the left with the ground.
    Vec2 exit = boss->type == tBossChengShi ? Vec2(at.x, -500) : Vec2(-500, at.y);
    float ground = GameBgLayer::ground_speed > 0 ? GameBgLayer::ground_speed : kFallbackGroundSpeed;
    float d = (std::fabs(std::trunc(at.x)) + 500) / ground;
    float t = d / kBursts;
    boss->brokenAll();
    auto burst = [] {
        return eng::Call::createWithTarget([](eng::Node* n) { static_cast<BossBase*>(n)->die(); });
    };
    std::vector<eng::IntervalAction*> steps;
    for (int k = 0; k < kBursts; ++k) {
        steps.push_back(burst());
        steps.push_back(eng::Delay::create(t));
    }
    // Looked up by pointer at the end: the index it had when the sequence began may belong to
    // another boss by then.
    steps.push_back(eng::Call::createWithTarget([](eng::Node* n) {
        auto it = std::find(bosses.begin(), bosses.end(), static_cast<BossBase*>(n));
        if (it != bosses.end()) erase2(int(it - bosses.begin()));
    }));
    boss->runAction(eng::Spawn::create({eng::MoveTo::create(d, exit), eng::Sequence::create(steps)}));
}
