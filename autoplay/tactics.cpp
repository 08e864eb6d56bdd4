#include "autoplay/tactics.h"

#include <algorithm>
#include <cmath>

namespace autoplay {
namespace {

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Distance from p to the segment a..b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return length(p - (a + ab * t));
}

// Weight of a near pass at distance d (reach r) after t seconds.
float closeness(float d, float reach, float margin, float t) {
    if (d >= reach + margin) return 0;
    float depth = d <= reach ? 1.0f : 1.0f - (d - reach) / margin;
    return depth / (0.25f + t);
}

}  // namespace

float tankXAfter(const TankView& tank, float goalX, float t) {
    float goal = std::clamp(goalX, tank.minX, tank.maxX);
    float x = tank.body.x;
    float travel = tank.speed * t;
    if (std::fabs(goal - x) <= travel) return goal;
    return x + (goal > x ? travel : -travel);
}

float dangerOf(float goalX, const TankView& tank, const std::vector<Shot>& shots,
               const std::vector<Beam>& beams, const std::vector<Foe>& foes, const DodgeParams& p) {
    float danger = 0;
    const float hitY = tank.body.y + tank.hitOffset.y;
    for (float t = 0; t <= p.horizon + 1e-4f; t += p.step) {
        Vec2 centre(tankXAfter(tank, goalX, t) + tank.hitOffset.x, hitY);
        for (const Shot& s : shots) {
            Vec2 at = s.pos + s.vel * t;
            danger += closeness(length(at - centre), tank.hitRadius + s.radius, p.margin, t);
        }
        // Beams swing slowly: their present line is the best guess for the next moment.
        if (t <= 0.5f)
            for (const Beam& b : beams) {
                float d = segmentDistance(centre, b.start, b.start + b.dir * b.length);
                danger += closeness(d, tank.hitRadius + 20, p.margin, t);
            }
        for (const Foe& f : foes) {
            if (!f.diver) continue;
            // A diver hits by touching the body, not the hit centre.
            Vec2 at = f.pos + f.vel * t;
            Vec2 body(centre.x - tank.hitOffset.x, tank.body.y);
            danger += closeness(length(at - body), tank.hitRadius + f.radius, p.margin, t);
        }
    }
    return danger * p.step;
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
