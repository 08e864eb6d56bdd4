#pragma once
#include "game/bosses/boss_haibian.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct SeasideFight : FightDefaults {
    using Boss = BossHaiBian;
    static constexpr int kType = tBossHaiBian;
    static constexpr const char* kSheet = "game/haibian.plist";
    static constexpr FightTank kTankSetup = FightTank::Gone;
    // On the ground line, left of the boss's patrol.
    static constexpr Vec2 kTankAt{400, 90};
};

// The seaside boss's fight: the game's frame step off and the tank off the field, so the frames aim
// at kTank.
class HaiBianWorld : public BossFight<SeasideFight> {
  protected:
    BossHaiBian* spawnSeaside() { return spawn(); }
    BossHaiBian* fightingSeaside(Vec2 at) { return fighting(at); }
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
};

}  // namespace ih_test
