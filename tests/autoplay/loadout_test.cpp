#include "autoplay/loadout.h"

#include <gtest/gtest.h>

#include "common/game_data_encrytion.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

class Loadout : public ih_test::AutoplayWorld {
  protected:
    void SetUp() override {
        AutoplayWorld::SetUp();
        // A first start's record: everything at level 0, one use per skill, tank 1 locked.
        weapons()->Init();
        profile()->m_Money = 0;
        profile()->SaveMoney();
    }
    void setBalance(int coins) {
        profile()->m_Money = coins;
        profile()->SaveMoney();
    }
    int balance() { return profile()->m_Money.GetValue(); }
};

TEST_F(Loadout, MaxLoadoutIsWrittenSoThatTheSaveLoadsBack) {
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    PlayerWeaponData* w = weapons();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w->GetWeaponLevel(i), 3) << i;
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(w->GetTankUnlock(t)) << t;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(w->GetSkillCount(s), 3) << s;
    // A fresh record read from the store passes its digests and holds the same values.
    PlayerWeaponData reread;
    ASSERT_TRUE(reread.Load());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(reread.GetWeaponLevel(i), 3) << i;
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(reread.GetTankUnlock(t)) << t;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(reread.GetSkillCount(s), 3) << s;
    EXPECT_EQ(balance(), 0);  // a test loadout costs nothing
    EXPECT_TRUE(autoplay::isKnownLoadout("max"));
    EXPECT_FALSE(autoplay::isKnownLoadout("min"));
}

TEST_F(Loadout, AnUpgradeCostsItsPriceAndAShortBalanceBuysNothing) {
    PlayerWeaponData* w = weapons();
    setBalance(3999);
    EXPECT_FALSE(autoplay::buyWeaponUpgrade(0));
    EXPECT_EQ(w->GetWeaponLevel(0), 0);
    EXPECT_EQ(balance(), 3999);

    setBalance(4000 + 9500 + 46500 + 1);
    EXPECT_TRUE(autoplay::buyWeaponUpgrade(0));
    EXPECT_TRUE(autoplay::buyWeaponUpgrade(0));
    EXPECT_TRUE(autoplay::buyWeaponUpgrade(0));
    EXPECT_EQ(w->GetWeaponLevel(0), 3);
    EXPECT_EQ(balance(), 1);
    // Level 3 is the top: nothing more to buy, nothing taken.
    setBalance(1000000);
    EXPECT_FALSE(autoplay::buyWeaponUpgrade(0));
    EXPECT_EQ(balance(), 1000000);
    EXPECT_FALSE(autoplay::buyWeaponUpgrade(9));

    EXPECT_TRUE(autoplay::buySkillUse(2));
    EXPECT_EQ(w->GetSkillCount(2), 2);
    EXPECT_EQ(balance(), 1000000 - 5500);
    EXPECT_FALSE(autoplay::buySkillUse(3));

    EXPECT_FALSE(autoplay::buyTank(0));  // already unlocked
    EXPECT_TRUE(autoplay::buyTank(1));
    EXPECT_TRUE(w->GetTankUnlock(1));
    EXPECT_EQ(balance(), 1000000 - 5500 - autoplay::kTankUnlockPrice);

    PlayerWeaponData reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetWeaponLevel(0), 3);
    EXPECT_EQ(reread.GetSkillCount(2), 2);
    EXPECT_TRUE(reread.GetTankUnlock(1));
    auto [stored, found] = Common::GameDataEncrytion::GetInstance()->GetIntData("PlayerMoney");
    ASSERT_TRUE(found);
    EXPECT_EQ(stored, 1000000 - 5500 - autoplay::kTankUnlockPrice);
}

TEST_F(Loadout, AScriptedBalanceIsSpentCheapestUpgradeFirst) {
    PlayerWeaponData* w = weapons();
    w->m_SelectTank = 0;
    // Weapon 0 to level 2 (4000 + 9500), weapon 1 to level 1 (26000): 39500; the next cheapest,
    // weapon 1's 33500, is beyond the remaining 500.
    setBalance(40000);
    EXPECT_EQ(autoplay::buyUpgradesCheapestFirst(0), 3);
    EXPECT_EQ(w->GetWeaponLevel(0), 2);
    EXPECT_EQ(w->GetWeaponLevel(1), 1);
    EXPECT_EQ(w->GetWeaponLevel(2), 0);
    EXPECT_EQ(balance(), 500);
    // Other tanks' weapons are left alone.
    for (int i = 3; i < 9; ++i) EXPECT_EQ(w->GetWeaponLevel(i), 0);

    // Enough for everything of tank 0 and two more uses of each skill.
    setBalance(4000 + 9500 + 46500 + 26000 + 33500 + 93000 + 68000 + 85500 + 148000 + 6 * 5500);
    w->Init();
    EXPECT_EQ(autoplay::buyUpgradesCheapestFirst(3), 9 + 6);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->GetWeaponLevel(i), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(w->GetSkillCount(s), 3);
    EXPECT_EQ(balance(), 0);
}

}  // namespace
