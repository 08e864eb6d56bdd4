// The city giant's own hit test: the tank's shots against the bounding boxes of its current pose.
#include <string>

#include "game/bosses/boss_chengshi.h"
#include "game/bosses/boss_shot.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/core/orv_global.h"
#include "game/fx/effect_con.h"

namespace {
constexpr float kBeamStep = 10;
// A beam turned level or downward never reaches the top of the screen; this ends its march far past
// anything on the screen.
constexpr int kMaxBeamSteps = 2000;
constexpr int kZoneExplosions = 10;
}  // namespace

float* BossChengShi::zoneHp(const std::string& box) {
    if (box == "body_box") return &HeadHp;
    if (box == "gun_box") return &GunHp;
    return nullptr;
}

void BossChengShi::zoneExplosions(Vec2 at) {
    for (int i = 0; i < kZoneExplosions; ++i) {
        float dx = VisualRandom::range(-70, 70);
        float dy = VisualRandom::range(-56, 56);
        EffectCon::shared()->enemyNormalExplode(at + Vec2(dx, dy));
    }
}

void BossChengShi::hit(float dt) {
    if (!isAlive || !skeleton) return;
    Size vs = OrvGlobal::shared()->visibleSize;
    eng::Rect field(-100, -100, vs.width + 100, vs.height + 100);
    skeleton->updateBoxes();
    auto& list = BulletCon::bullets;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (i >= int(list.size())) continue;
        eng::RefPtr<BulletBase> b = list[size_t(i)];
        if (!b->isAlive || !field.contains(b->position()) || b->owner != oPlayer) continue;
        bool goOn = b->type == tbulletLaser ? hitByBeam(b.get(), dt, vs.height) : hitByShot(b.get());
        if (!goOn) return;
    }
}

// Shots and the boss share the play field, so a shot's place less the boss's is its place in the
// skeleton's frame.
bool BossChengShi::hitByBeam(BulletBase* laser, float dt, float top) {
    Vec2 step = boss_shot::along(laser->rotation()) * kBeamStep;
    Vec2 from = laser->position();
    Vec2 p = from;
    std::string box;
    for (int n = 0; n < kMaxBeamSteps && p.y < top; ++n, p = p + step) {
        box = skeleton->boxAt(p - position());
        if (!box.empty()) break;
    }
    if (box.empty()) return true;
    float amount = laser->damage * dt;
    auto cut = [&] {
        if (auto* beam = dynamic_cast<BulletLaser*>(laser)) {
            beam->beamLength = (p - from).length();
            beam->hitTimer = 0;
        }
    };
    float* zone = zoneHp(box);
    if (!zone) {
        if (hurt(amount)) return false;
        cut();
        return true;
    }
    // A zone that is gone lets the beam through unharmed.
    if (*zone <= 0) return true;
    // Zones wear down only while the giant can be hurt, like its own HP.
    if (CanBeHurt) *zone -= amount;
    cut();
    if (hurt(amount)) return false;
    if (*zone <= 0) zoneExplosions(p);
    return true;
}

bool BossChengShi::hitByShot(BulletBase* shot) {
    Vec2 at = shot->position();
    std::string box = skeleton->boxAt(at - position());
    if (box.empty()) return true;
    // Killed: the shot flies on.
    if (hurt(shot->damage)) return false;
    float* zone = zoneHp(box);
    if (zone && *zone > 0 && CanBeHurt) {
        *zone -= shot->damage;
        if (*zone <= 0) {
            EffectCon::shared()->enemyNormalExplode(at);
            zoneExplosions(at);
        }
    }
    shot->die();
    BulletCon::erase(shot);
    return true;
}
