#include "autoplay/tactics.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"

namespace autoplay {
namespace {

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Beams are drawn wider than the line that hurts; the bot keeps clear of the picture.
constexpr float kBeamHalfWidth = 20;
// Dangers are in hit points, scaled so that one ordinary shot weighs about a tenth.
constexpr float kDamageScale = 300;
constexpr float kDiverDamage = 50;

// Weight of a near pass at distance d (reach r) after t seconds.
float closeness(float d, float reach, float margin, float t) {
    if (d >= reach + margin) return 0;
    float depth = d <= reach ? 1.0f : 1.0f - (d - reach) / margin;
    return depth / (0.25f + t);
}

}  // namespace

Vec2 shotAt(const Shot& s, float t) {
    if (s.path.empty()) return s.pos + s.vel * t;
    float at = t / s.pathStep;
    size_t i = size_t(std::max(0.0f, at));
    if (i + 1 >= s.path.size()) return s.path.back();
    float f = at - float(i);
    return s.path[i] + (s.path[i + 1] - s.path[i]) * f;
}

std::vector<Vec2> missilePath(Missile m, float seconds, float step) {
    std::vector<Vec2> path{m.pos};
    for (float t = 0; t < seconds; t += step) {
        if (m.delay > 0) {
            m.delay -= step;
        } else {
            Vec2 v = m.pos - m.aim;
            float h = -eng::detAtan2(v.y, v.x) * eng::kDegPerRad;
            float turn = m.turnRate * step;
            float r = m.heading;
            m.heading = m.turnsRight ? r - std::clamp((r - 270) - h, -turn, turn)
                                     : r + std::clamp((h - 90) - r, -turn, turn);
        }
        float a = m.heading / eng::kDegPerRad;
        m.pos = m.pos + Vec2(eng::detSin(a), eng::detCos(a)) * (m.speed * step);
        m.speed += m.accel * step;
        path.push_back(m.pos);
    }
    return path;
}

float tankXAfter(const TankView& tank, float goalX, float t) {
    float goal = std::clamp(goalX, tank.minX, tank.maxX);
    float x = tank.body.x;
    float travel = tank.speed * t;
    if (std::fabs(goal - x) <= travel) return goal;
    return x + (goal > x ? travel : -travel);
}

float dangerOf(float goalX, const TankView& tank, const std::vector<Shot>& shots,
               const std::vector<Beam>& beams, const std::vector<Foe>& foes, const DodgeParams& p) {
    // Each shot hits once: its nearest pass counts. A beam hurts for as long as the tank stays in it.
    // Both are weighed by the damage they would do.
    std::vector<float> shotPeak(shots.size(), 0.0f), diverPeak(foes.size(), 0.0f);
    float beamDanger = 0;
    const float hitY = tank.body.y + tank.hitOffset.y;
    for (float t = 0; t <= p.horizon + 1e-4f; t += p.step) {
        Vec2 centre(tankXAfter(tank, goalX, t) + tank.hitOffset.x, hitY);
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& s = shots[i];
            float c = closeness(length(shotAt(s, t) - centre), tank.hitRadius + s.radius, p.margin, t);
            shotPeak[i] = std::max(shotPeak[i], c);
        }
        for (const Beam& b : beams) {
            float d = beamDistance(b, t, centre);
            beamDanger +=
                b.weight * b.dps * p.step * closeness(d, tank.hitRadius + kBeamHalfWidth, p.margin, t);
        }
        for (size_t i = 0; i < foes.size(); ++i) {
            const Foe& f = foes[i];
            if (!f.diver) continue;
            // A diver hits by touching the body, not the hit centre.
            Vec2 at = f.pos + f.vel * t;
            Vec2 body(centre.x - tank.hitOffset.x, tank.body.y);
            diverPeak[i] =
                std::max(diverPeak[i], closeness(length(at - body), tank.hitRadius + f.radius, p.margin, t));
        }
    }
    float danger = beamDanger;
    for (size_t i = 0; i < shots.size(); ++i) danger += shots[i].damage * shotPeak[i];
    for (float peak : diverPeak) danger += kDiverDamage * peak;
    return danger / kDamageScale;
}

float chooseX(float wantedX, float previousX, const TankView& tank, const std::vector<Shot>& shots,
              const std::vector<Beam>& beams, const std::vector<Foe>& foes, const DodgeParams& p) {
    const float width = std::max(1.0f, tank.maxX - tank.minX);
    wantedX = std::clamp(wantedX, tank.minX, tank.maxX);
    float best = wantedX;
    float bestCost = 1e30f;
    auto consider = [&](float x) {
        float cost = 100 * dangerOf(x, tank, shots, beams, foes, p) + std::fabs(x - wantedX) / width +
                     0.2f * std::fabs(x - previousX) / width;
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    };
    consider(wantedX);
    consider(std::clamp(previousX, tank.minX, tank.maxX));
    consider(tank.body.x);
    for (float x = tank.minX; x <= tank.maxX + 1e-3f; x += p.candidateStep) consider(x);
    return best;
}

float threatOf(const Foe& foe, const TankView& tank, Size screen) {
    // Out of the screen it cannot be hit yet, except a boss whose parts hang into view.
    bool inView = foe.pos.x > 0 && foe.pos.x < screen.width && foe.pos.y > 0 && foe.pos.y < screen.height;
    if (!inView && !foe.boss) return 0;
    float d = length(foe.pos - tank.body);
    float threat = 1.0f + 2.0f * std::max(0.0f, 1.0f - d / 1500.0f);
    if (foe.ground) threat += 3;
    if (foe.diver) threat += 4;
    // Low flyers are both closer to their shots' end and quicker to hit.
    threat += 1.0f - std::clamp(foe.pos.y / screen.height, 0.0f, 1.0f);
    // Finishing a damaged foe removes its fire soonest.
    if (foe.hp > 0) threat += 1.0f / (1.0f + foe.hp / 50.0f);
    return threat;
}

int pickTarget(const std::vector<Foe>& foes, int current, const TankView& tank, Size screen) {
    int best = -1;
    float bestThreat = 0;
    for (size_t i = 0; i < foes.size(); ++i) {
        float t = threatOf(foes[i], tank, screen);
        if (t > bestThreat) {
            bestThreat = t;
            best = int(i);
        }
    }
    if (current >= 0 && current < int(foes.size()) && current != best) {
        float kept = threatOf(foes[size_t(current)], tank, screen);
        // Switching costs aim: only for a clearly worse threat.
        if (kept > 0 && bestThreat < kept * 1.5f) return current;
    }
    return best;
}

Vec2 leadPoint(const Foe& foe, Vec2 from, float shotSpeed) {
    if (shotSpeed <= 0) return foe.pos;
    float t = length(foe.pos - from) / shotSpeed;
    return foe.pos + foe.vel * t;
}

}  // namespace autoplay
