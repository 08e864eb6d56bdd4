#pragma once
#include <vector>

#include "game/bosses/boss_shamo.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct DesertFight : FightDefaults {
    using Boss = BossShaMo;
    static constexpr int kType = tBossShaMo;
    static constexpr const char* kSheet = "game/ShaMo.plist";
};

// The desert boss's fight: the game's frame step off, the tank parked at kTank.
class DesertWorld : public BossFight<DesertFight> {
  protected:
    BossShaMo* spawnDesert() { return spawn(); }
    BossShaMo* fightingDesert(Vec2 at) { return fighting(at); }
    // Where the boss stands after its entry and between attacks.
    Vec2 home() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
    // Where the centre gun fires from.
    Vec2 firingPoint() const { return {win.width * 0.5f, win.height * 0.75f}; }
    // Projectiles of a type spawned since the list held `before` of them.
    static std::vector<BulletBase*> newShots(size_t before, int type) {
        std::vector<BulletBase*> out;
        for (size_t i = before; i < BulletCon::bullets.size(); ++i)
            if (BulletCon::bullets[i]->type == type) out.push_back(BulletCon::bullets[i].get());
        return out;
    }
};

}  // namespace ih_test
