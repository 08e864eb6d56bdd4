#pragma once
#include <vector>

#include "game/bosses/boss_conglin.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct JungleFight : FightDefaults {
    using Boss = BossConglin;
    static constexpr int kType = tBossConglin;
    static constexpr const char* kSheet = "game/conglin.plist";
    static constexpr FightTank kTankSetup = FightTank::Gone;
};

// The jungle boss's fight: the game's frame step off and the tank off the field, so the frames aim
// straight below the boss's stand at kTank.
class ConglinWorld : public BossFight<JungleFight> {
  protected:
    BossConglin* spawnJungle() { return spawn(); }
    BossConglin* fightingJungle(Vec2 at) { return fighting(at); }
    // Projectiles of a type that leave from a point (within half a point).
    static std::vector<BulletBase*> shotsFrom(int type, Vec2 at) {
        std::vector<BulletBase*> out;
        for (BulletBase* b : shots(type))
            if (near(b->position(), at, 0.5f)) out.push_back(b);
        return out;
    }
};

}  // namespace ih_test
