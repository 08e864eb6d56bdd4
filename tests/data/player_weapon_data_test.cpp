/*
 * Checks the weapon, skill and tank record against a sandboxed store: defaults, prices, battle
 * power, saving and recovery from a bad entry. start() tries Load and falls back to Init, while
 * stored() reads straight from GameDataEncrytion, so a test can tell what was saved from what the
 * object holds. Weapon indices run from 0 to 8, skills and tanks from 0 to 2, and the range tests
 * step just outside both ends.
 */
#include "data/player_weapon_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/base64.h"
#include "common/game_data_encrytion.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::GameDataEncrytion;

class PlayerWeaponTest : public ih_test::StoreSandbox {
  protected:
    // Load returns false on an empty store as well as on a bad entry; Init then sets the defaults
    // and saves them.
    std::unique_ptr<PlayerWeaponData> start() {
        auto w = std::make_unique<PlayerWeaponData>();
        if (!w->Load()) w->Init();
        return w;
    }
    int stored(const std::string& name) {
        auto [v, found] = GameDataEncrytion::GetInstance()->GetIntData(name);
        EXPECT_TRUE(found) << name;
        return v;
    }
    void setLevels(PlayerWeaponData& w, std::initializer_list<int> levels) {
        int i = 0;
        for (int l : levels) w.SetWeaponLevel(i++, l);
    }
};

TEST_F(PlayerWeaponTest, FirstStartDefaultsAreWrittenToTheStore) {
    auto w = start();
    EXPECT_EQ(*w->GetName(), "PlayerWeaponData");
    restart();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(w->GetWeaponLevel(i), 0);
        EXPECT_EQ(stored("WeaponLevel_" + std::to_string(i)), 0);
    }
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(w->GetSkillCount(s), 1);
        EXPECT_EQ(stored("SkillCount_" + std::to_string(s)), 1);
    }
    EXPECT_TRUE(w->GetTankUnlock(0));
    EXPECT_FALSE(w->GetTankUnlock(1));
    EXPECT_TRUE(w->GetTankUnlock(2));
    EXPECT_EQ(stored("TankUnlock_0"), 1);
    EXPECT_EQ(stored("TankUnlock_1"), 0);
    EXPECT_EQ(stored("TankUnlock_2"), 1);
    EXPECT_EQ(w->m_SelectTank, 0);
    EXPECT_EQ(stored("TankSelect"), 0);
    // Nine levels, three skill counts, three unlock flags and the selected tank make 16 values,
    // and each takes two store entries.
    EXPECT_EQ(store().size(), 2u * 16u);
}

TEST_F(PlayerWeaponTest, EntriesAreEmptyUntilLoadedOrInitialised) {
    // With neither Load nor Init run there are no entries to read, yet tank 2 still counts as
    // unlocked.
    PlayerWeaponData w;
    EXPECT_EQ(w.GetWeaponLevel(0), -1);
    EXPECT_EQ(w.GetSkillCount(0), -1);
    EXPECT_FALSE(w.GetTankUnlock(0));
    EXPECT_TRUE(w.GetTankUnlock(2));
}

TEST_F(PlayerWeaponTest, UpgradeAndSkillPrices) {
    PlayerWeaponData w;
    // Rows are weapons and columns the current level: costs[4][0] = 36400 takes weapon 4 from
    // level 0 to 1.
    const int costs[9][3] = {
        {4000, 9500, 46500},  {26000, 33500, 93000},  {68000, 85500, 148000},
        {5600, 13300, 65100}, {36400, 46900, 130200}, {95200, 119700, 157200},
        {7840, 18620, 91140}, {50960, 65660, 182280}, {133280, 167580, 199080},
    };
    for (int i = 0; i < 9; ++i)
        for (int l = 0; l < 3; ++l) EXPECT_EQ(w.GetMoneyRequire(i, l), costs[i][l]) << i << "/" << l;
    EXPECT_EQ(w.GetMoneyRequire(4, 0), 36400);
    // Level 3 is the top, so nothing is left to buy. The weapon index is judged before the level:
    // (4, 3) costs 0, but (9, 3) gets the huge price.
    EXPECT_EQ(w.GetMoneyRequire(4, 3), 0);
    EXPECT_EQ(w.GetMoneyRequire(9, 0), 1073741823);
    EXPECT_EQ(w.GetMoneyRequire(-1, 0), 1073741823);
    EXPECT_EQ(w.GetMoneyRequire(9, 3), 1073741823) << "an unknown weapon is never free";
    EXPECT_EQ(w.GetMoneyRequire(0, -1), 1073741823);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(w.GetSkillMoneyRequire(s), 5500);
    EXPECT_EQ(w.GetSkillMoneyRequire(3), 1073741823);
    EXPECT_EQ(w.GetSkillMoneyRequire(-1), 1073741823);
}

TEST_F(PlayerWeaponTest, PriceCopiesDoNotChangeTheTable) {
    PlayerWeaponData w;
    auto price = w.GetMoneyRequire(0, 0);
    price = 1;
    EXPECT_EQ(w.GetMoneyRequire(0, 0), 4000);
}

TEST_F(PlayerWeaponTest, BattlePower) {
    struct Case {
        std::initializer_list<int> levels;
        int tank0, tank1, tank2;
    };
    // Tank t starts from 2000, 3300 or 4900 and counts only weapons 3t to 3t + 2, adding a
    // separate amount for each level reached. In the third row weapons 3 and 5 lift tank 1 alone,
    // from 3300 to 9550; in the last, weapon 2 at level 3 gives tank 0 2000 + 3100 + 4000.
    const Case table[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 2000, 3300, 4900},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3}, 23550, 30700, 44300},
        {{0, 0, 0, 2, 0, 1, 0, 0, 0}, 2000, 9550, 4900},
        {{1, 2, 3, 0, 0, 0, 1, 1, 1},
         2000 + 1350 + (1500 + 2400) + (2000 + 3100 + 4000),
         3300,
         4900 + 1800 + 2000 + 3200},
    };
    auto w = start();
    for (const auto& c : table) {
        setLevels(*w, c.levels);
        EXPECT_EQ(w->GetBattlePower(0), c.tank0);
        EXPECT_EQ(w->GetBattlePower(1), c.tank1);
        EXPECT_EQ(w->GetBattlePower(2), c.tank2);
    }
    EXPECT_EQ(w->GetBattlePower(3), 0);
}

TEST_F(PlayerWeaponTest, SettersPersistAndKeepMasksFresh) {
    {
        auto w = start();
        w->SetWeaponLevel(5, 2);
        w->SetSkillCount(1, 4);
        w->SetTankUnlock(1, true);
        w->m_SelectTank = 1;
        w->SaveSelectTank();
    }
    restart();
    PlayerWeaponData w;
    ASSERT_TRUE(w.Load());
    EXPECT_EQ(w.GetWeaponLevel(5), 2);
    EXPECT_EQ(w.GetSkillCount(1), 4);
    EXPECT_TRUE(w.GetTankUnlock(1));
    EXPECT_EQ(w.m_SelectTank, 1);
}

TEST_F(PlayerWeaponTest, OutOfRangeSettersChangeAndWriteNothing) {
    auto w = start();
    std::string before;
    {
        // The raw bytes are compared too, because rewriting an existing key would leave the key
        // count unchanged.
        std::ifstream in(store().filePath(), std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t keys = store().size();
    w->SetSkillCount(3, 9);
    w->SetSkillCount(-1, 9);
    w->SetWeaponLevel(9, 2);
    w->SetWeaponLevel(-1, 2);
    w->SetTankUnlock(3, true);
    w->SetTankUnlock(-1, true);
    EXPECT_EQ(w->GetSkillCount(3), -1);
    EXPECT_EQ(w->GetWeaponLevel(9), -1);
    EXPECT_FALSE(w->GetTankUnlock(3));
    EXPECT_FALSE(w->GetTankUnlock(-1));
    EXPECT_EQ(store().size(), keys);
    std::ifstream in(store().filePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(PlayerWeaponTest, TankTwoIsAlwaysUnlocked) {
    auto w = start();
    // The setter still saves the 0; GetTankUnlock does not let that entry decide for tank 2.
    w->SetTankUnlock(2, false);
    EXPECT_TRUE(w->GetTankUnlock(2));
    EXPECT_EQ(stored("TankUnlock_2"), 0);
}

TEST_F(PlayerWeaponTest, SetTankUnlockKeepsTheMask) {
    auto w = start();
    int mask = w->m_TankUnlock[1]->GetMask();
    w->SetTankUnlock(1, true);
    EXPECT_EQ(w->m_TankUnlock[1]->GetMask(), mask);
    EXPECT_TRUE(w->GetTankUnlock(1));
}

TEST_F(PlayerWeaponTest, TamperedUnlockFlagResetsEveryLevelOnTheNextStart) {
    {
        auto w = start();
        for (int i = 0; i < 9; ++i) w->SetWeaponLevel(i, 3);
        w->SetSkillCount(0, 7);
        w->m_SelectTank = 2;
        w->SaveSelectTank();
    }
    restart();
    // Init saved this flag as 1, so a 0 set directly no longer agrees with its verification entry.
    // The flush puts the edit in the file before the next restart.
    store().set(Common::base64_encode("TankUnlock_2"), Common::base64_encode("0"));
    ASSERT_TRUE(store().flush());
    restart();
    // Load fails at the bad flag, so Init overwrites the levels as well, although their own
    // entries were saved properly.
    auto w = start();
    EXPECT_TRUE(logged("Data verify wrong! Name = " + Common::base64_encode("TankUnlock_2")));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w->GetWeaponLevel(i), 0) << i;
    EXPECT_EQ(w->GetSkillCount(0), 1);
    EXPECT_FALSE(w->GetTankUnlock(1));
    EXPECT_EQ(w->m_SelectTank, 0) << "TankSelect comes after the bad key and was never read";
    restart();
    EXPECT_EQ(stored("TankUnlock_2"), 1);
    EXPECT_EQ(stored("WeaponLevel_8"), 0);
}

TEST_F(PlayerWeaponTest, InitKeepsTheSelectedTank) {
    PlayerWeaponData w;
    w.m_SelectTank = 2;
    // Init saves m_SelectTank as it stands, so a caller that wants tank 0 must set it first.
    w.Init();
    EXPECT_EQ(w.m_SelectTank, 2);
    EXPECT_EQ(stored("TankSelect"), 2);
}

TEST_F(PlayerWeaponTest, ReleaseEmptiesTheOwnedLists) {
    auto w = start();
    // The object can still be called afterwards: index 0 now behaves like an index out of range.
    EXPECT_TRUE(w->Release());
    EXPECT_TRUE(w->m_WeaponLevels.empty());
    EXPECT_TRUE(w->m_SkillCounts.empty());
    EXPECT_TRUE(w->m_TankUnlock.empty());
    EXPECT_EQ(w->GetWeaponLevel(0), -1);
    EXPECT_EQ(w->GetSkillCount(0), -1);
    EXPECT_FALSE(w->GetTankUnlock(0));
    w->SetWeaponLevel(0, 1);  // nothing to set any more
    EXPECT_EQ(w->GetWeaponLevel(0), -1);
}

}  // namespace
