#pragma once
#include "game/bosses/boss_xueshan.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct SnowFight : FightDefaults {
    using Boss = BossXueShan;
    static constexpr int kType = tBossXueShan;
    static constexpr const char* kSheet = "game/XueShan.plist";
};

// The snow boss's fight: the game's frame step off, the tank parked at kTank.
class SnowWorld : public BossFight<SnowFight> {};

}  // namespace ih_test
