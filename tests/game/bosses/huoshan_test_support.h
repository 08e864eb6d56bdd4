#pragma once
#include "game/bosses/boss_huoshan.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct VolcanoFight : FightDefaults {
    using Boss = BossHuoShan;
    static constexpr int kType = tBossHuoShan;
    static constexpr const char* kSheet = "game/huoshan.plist";
};

// The volcano boss's fight: the game's frame step off, the tank parked at kTank.
class VolcanoWorld : public BossFight<VolcanoFight> {
  protected:
    BossHuoShan* spawnVolcano() { return spawn(); }
    BossHuoShan* fightingVolcano(Vec2 at) { return fighting(at); }
    Vec2 stand() const { return {win.width * 0.5f, win.height * 0.75f}; }
};

}  // namespace ih_test
