/*
 * Checks that Load of the profile and weapon records rejects values outside their ranges and
 * accepts the edges. The bad values go in through SaveIntData, so they pass verification and only
 * the range check can refuse them. Each case first writes a full set of defaults, proves that it
 * loads, then spoils a single key, which ties the failure to that key.
 */
#include "data/record_ranges.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/game_data_encrytion.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::GameDataEncrytion;

struct OutOfRange {
    const char* key;
    int value;
};

// Values that verify (they were saved through the store) but no play can produce.
const OutOfRange kBadInfo[] = {
    {"PlayerMoney", -1},
    {"PlayerMoney", INT_MIN},
    {"PlayerProgress", 99},
    {"PlayerProgress", -3},
    {"PlayerProgress", 0},
    {"TopMoney", -5},
    {"NewPlayer", 7},
    {"FreeLottery", -1},
    {"LastSignDaysInYear", 400},
    {"TotalSignTimes", INT_MAX},
    {"LotteryTime", -2},
};
const OutOfRange kBadWeapons[] = {
    {"WeaponLevel_0", 1000}, {"WeaponLevel_8", -7},     {"SkillCount_0", INT_MAX}, {"SkillCount_2", -5},
    {"TankUnlock_1", 2},     {"TankSelect", 1'000'000}, {"TankSelect", -1},
};

using RecordRanges = ih_test::StoreSandbox;

// An out-of-range value is treated like one that fails its digest: the record starts from its defaults.
TEST_F(RecordRanges, AProfileValueOutsideItsRangeFailsTheLoad) {
    for (const auto& c : kBadInfo) {
        PlayerInfoData fresh;
        // Init writes the defaults over the bad value left by the previous case; without it every
        // later Load would fail for the wrong reason.
        fresh.Init();
        {
            PlayerInfoData loaded;
            ASSERT_TRUE(loaded.Load()) << c.key;
        }
        GameDataEncrytion::GetInstance()->SaveIntData(c.key, c.value);
        PlayerInfoData p;
        EXPECT_FALSE(p.Load()) << c.key << " = " << c.value;
    }
}

TEST_F(RecordRanges, AWeaponValueOutsideItsRangeFailsTheLoad) {
    for (const auto& c : kBadWeapons) {
        // A new object is needed for each case: Init saves the object's own m_SelectTank, and here
        // that is still the default 0, which replaces a bad TankSelect.
        PlayerWeaponData fresh;
        fresh.Init();
        {
            PlayerWeaponData loaded;
            ASSERT_TRUE(loaded.Load()) << c.key;
        }
        GameDataEncrytion::GetInstance()->SaveIntData(c.key, c.value);
        PlayerWeaponData w;
        EXPECT_FALSE(w.Load()) << c.key << " = " << c.value;
    }
}

// The edges themselves are values a player can reach.
TEST_F(RecordRanges, TheEdgesOfEachRangeLoad) {
    PlayerInfoData fresh;
    fresh.Init();
    GameDataEncrytion::GetInstance()->SaveIntData("PlayerMoney", records::kMaxMoney);
    GameDataEncrytion::GetInstance()->SaveIntData("PlayerProgress", records::kStages);
    PlayerInfoData p;
    ASSERT_TRUE(p.Load());
    EXPECT_EQ(int(p.m_Money), records::kMaxMoney);
    EXPECT_EQ(int(p.m_Progress), 16);

    // Load needs a complete record, so Init saves one before two of its values are moved to their
    // upper edges.
    PlayerWeaponData w0;
    w0.Init();
    GameDataEncrytion::GetInstance()->SaveIntData("WeaponLevel_4", 3);
    GameDataEncrytion::GetInstance()->SaveIntData("TankSelect", 2);
    PlayerWeaponData w;
    ASSERT_TRUE(w.Load());
    EXPECT_EQ(w.GetWeaponLevel(4), 3);
    EXPECT_EQ(w.m_SelectTank, 2);
}

// A full purse is a value the game reaches itself, so it loads again.
TEST_F(RecordRanges, MoneyStopsAtTheLargestPurse) {
    PlayerInfoData p;
    p.Init();
    p.AddMoney(PlayerInfoData::SafeInt(records::kMaxMoney));
    // The purse is already full, so a plain int sum would overflow here; the total has to stay at
    // kMaxMoney.
    p.AddMoney(PlayerInfoData::SafeInt(INT_MAX));
    EXPECT_EQ(int(p.m_Money), records::kMaxMoney);
    // No save call is made in between: AddMoney itself has to write the capped total.
    PlayerInfoData again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(int(again.m_Money), records::kMaxMoney);
}

}  // namespace
