#pragma once
#include <array>
#include <memory>
#include <vector>

#include "common/data_pool.h"
#include "common/safe_type.h"

// What the player owns for combat (weapon levels, skill uses, unlocked and selected tank) and the fixed
// prices and battle-power tables. Weapon w belongs to tank w / 3, slot w % 3.
class PlayerWeaponData : public Common::S_DataHeader {
  public:
    using SafeInt = Common::CSafeType<int>;
    static constexpr int kWeapons = 9;
    static constexpr int kTanks = 3;
    static constexpr int kSkills = 3;
    static constexpr int kMaxLevel = 3;
    // Price of anything that does not exist: more than any purse can hold in play.
    static constexpr int kNoPrice = 0x3FFFFFFF;

    PlayerWeaponData();
    ~PlayerWeaponData() override;

    bool Save() override;
    bool Load() override;
    bool Release() override;
    void Init() override;

    // -1 for an empty entry or an index outside 0..8.
    int GetWeaponLevel(int w) const;
    void SetWeaponLevel(int w, SafeInt level);
    // -1 for an index outside 0..2 or an empty entry.
    int GetSkillCount(int s) const;
    void SetSkillCount(int s, SafeInt count);
    // Tank 2 is always available.
    bool GetTankUnlock(int t) const;
    void SetTankUnlock(int t, bool flag);

    // Cost of going from level to level + 1: 0 when fully upgraded, kNoPrice for an unknown weapon.
    SafeInt GetMoneyRequire(int w, int level) const;
    SafeInt GetSkillMoneyRequire(int s) const;
    int GetBattlePower(int t) const;

    void SaveSelectTank();
    bool LoadSelectTank();

    std::array<std::array<SafeInt, 3>, kWeapons> m_UpgradeCost;
    std::vector<std::unique_ptr<SafeInt>> m_WeaponLevels;
    std::vector<std::unique_ptr<SafeInt>> m_TankUnlock;
    std::vector<SafeInt> m_SkillCost;
    std::vector<std::unique_ptr<SafeInt>> m_SkillCounts;
    std::array<std::array<SafeInt, 3>, kWeapons> m_PowerGain;
    std::array<SafeInt, kTanks> m_BasePower;
    int m_SelectTank = 0;
};
