/*
 * Holds weapon levels, skill counts, tank unlocks and the selected tank, together with the fixed
 * price and power tables used to answer shop and battle queries. The constructor masks the tables
 * and sizes the slot vectors, whose pointers stay null until Load or Init fills them. Load reads
 * one indexed key per slot and gives up at the first unusable one, while Init fills every slot
 * with defaults and saves. Setters replace a slot and save its key at once; getters check both
 * index and slot, so they can also be called after Release has emptied the vectors.
 */
#include "data/player_weapon_data.h"

#include <string>

#include "common/game_data_encrytion.h"
#include "data/record_ranges.h"
#include "engine/base/log.h"

namespace {

using Common::GameDataEncrytion;

// One row per weapon; the column is the level the weapon has before the upgrade, so column 0 is
// the price of going from level 0 to 1.
constexpr int kUpgradeCost[PlayerWeaponData::kWeapons][3] = {
    {4000, 9500, 46500},  {26000, 33500, 93000},  {68000, 85500, 148000},
    {5600, 13300, 65100}, {36400, 46900, 130200}, {95200, 119700, 157200},
    {7840, 18620, 91140}, {50960, 65660, 182280}, {133280, 167580, 199080},
};
// Same layout as the prices: column i is the power gained by going from level i to i + 1.
constexpr int kPowerGain[PlayerWeaponData::kWeapons][3] = {
    {1350, 1700, 2500}, {1500, 2400, 3000}, {2000, 3100, 4000}, {1500, 1850, 2800}, {1700, 2500, 4800},
    {2900, 3550, 5800}, {1800, 3000, 4000}, {2000, 4600, 6100}, {3200, 6800, 7900},
};
constexpr int kBasePower[PlayerWeaponData::kTanks] = {2000, 3300, 4900};
constexpr int kSkillPrice = 5500;

// Builds keys such as "WeaponLevel_3". Existing saves are found under these names, so a changed
// prefix makes their values read as absent.
std::string indexed(const char* prefix, int i) {
    return std::string(prefix) + std::to_string(i);
}

int valueOf(const std::unique_ptr<PlayerWeaponData::SafeInt>& p) {
    // An unfilled slot counts as 0, so it can still be saved.
    return p ? p->GetValue() : 0;
}

// A stored value outside its range reads as absent, like one that fails its digest.
bool readChecked(const std::string& key, records::Range range, int& out) {
    auto [value, found] = GameDataEncrytion::GetInstance()->GetIntData(key);
    if (!found) return false;
    if (!range.contains(value)) {
        eng::logWarning("Saved %s = %d is outside %d..%d; the weapons start afresh", key.c_str(), value,
                        range.lo, range.hi);
        return false;
    }
    // Written only once the value has passed both checks; on failure the caller's variable keeps
    // what it had.
    out = value;
    return true;
}

bool readInto(const std::string& key, records::Range range,
              std::unique_ptr<PlayerWeaponData::SafeInt>& slot) {
    int value = 0;
    if (!readChecked(key, range, value)) return false;
    // Replaces the whole object, which draws a fresh mask. A failed read leaves the slot as it
    // was.
    slot = std::make_unique<PlayerWeaponData::SafeInt>(value);
    return true;
}

}  // namespace

// The vectors get their length here but only null pointers, which the getters report as -1 or
// locked.
PlayerWeaponData::PlayerWeaponData()
    : m_WeaponLevels(kWeapons), m_TankUnlock(kTanks), m_SkillCounts(kSkills) {
    m_Name = "PlayerWeaponData";
    for (int w = 0; w < kWeapons; ++w) {
        for (int c = 0; c < 3; ++c) {
            m_UpgradeCost[w][c] = SafeInt(kUpgradeCost[w][c]);
            m_PowerGain[w][c] = SafeInt(kPowerGain[w][c]);
        }
    }
    for (int t = 0; t < kTanks; ++t) m_BasePower[t] = SafeInt(kBasePower[t]);
    for (int s = 0; s < kSkills; ++s) m_SkillCost.emplace_back(kSkillPrice);
}

PlayerWeaponData::~PlayerWeaponData() = default;

// Expects the slot vectors at full length, as the constructor, Load and Init leave them.
bool PlayerWeaponData::Save() {
    auto* store = GameDataEncrytion::GetInstance();
    for (int w = 0; w < kWeapons; ++w)
        store->SaveIntData(indexed("WeaponLevel_", w), valueOf(m_WeaponLevels[w]));
    for (int s = 0; s < kSkills; ++s)
        store->SaveIntData(indexed("SkillCount_", s), valueOf(m_SkillCounts[s]));
    for (int t = 0; t < kTanks; ++t) store->SaveIntData(indexed("TankUnlock_", t), valueOf(m_TankUnlock[t]));
    SaveSelectTank();
    return true;
}

bool PlayerWeaponData::Load() {
    // Release empties the vectors, so their length is restored before the loops index them.
    m_WeaponLevels.resize(kWeapons);
    m_SkillCounts.resize(kSkills);
    m_TankUnlock.resize(kTanks);
    for (int w = 0; w < kWeapons; ++w) {
        if (!readInto(indexed("WeaponLevel_", w), records::kWeaponLevel, m_WeaponLevels[w])) return false;
    }
    for (int s = 0; s < kSkills; ++s) {
        if (!readInto(indexed("SkillCount_", s), records::kSkillCount, m_SkillCounts[s])) return false;
    }
    for (int t = 0; t < kTanks; ++t) {
        if (!readInto(indexed("TankUnlock_", t), records::kFlag, m_TankUnlock[t])) return false;
    }
    // The selected tank comes last, so it is read only when every slot has loaded.
    return LoadSelectTank();
}

bool PlayerWeaponData::Release() {
    m_WeaponLevels.clear();
    m_TankUnlock.clear();
    m_SkillCounts.clear();
    return true;
}

void PlayerWeaponData::Init() {
    m_WeaponLevels.resize(kWeapons);
    m_SkillCounts.resize(kSkills);
    m_TankUnlock.resize(kTanks);
    for (auto& level : m_WeaponLevels) level = std::make_unique<SafeInt>(0);
    for (auto& count : m_SkillCounts) count = std::make_unique<SafeInt>(1);
    // Tank 1 starts locked and the others unlocked.
    for (int t = 0; t < kTanks; ++t) m_TankUnlock[t] = std::make_unique<SafeInt>(t == 1 ? 0 : 1);
    // Also writes m_SelectTank, which Init itself leaves unchanged.
    Save();
}

int PlayerWeaponData::GetWeaponLevel(int w) const {
    // -1 sets an unknown weapon or an unfilled slot apart from a real level 0.
    if (w < 0 || w >= static_cast<int>(m_WeaponLevels.size()) || !m_WeaponLevels[w]) return -1;
    return m_WeaponLevels[w]->GetValue();
}

void PlayerWeaponData::SetWeaponLevel(int w, SafeInt level) {
    // The second size check matters after Release: the vector is then empty, and the call neither
    // changes nor saves anything.
    if (w < 0 || w >= kWeapons || w >= static_cast<int>(m_WeaponLevels.size())) return;
    // Going through the plain int draws a new mask instead of copying the caller's.
    m_WeaponLevels[w] = std::make_unique<SafeInt>(level.GetValue());
    GameDataEncrytion::GetInstance()->SaveIntData(indexed("WeaponLevel_", w), level.GetValue());
}

int PlayerWeaponData::GetSkillCount(int s) const {
    if (s < 0 || s >= static_cast<int>(m_SkillCounts.size()) || !m_SkillCounts[s]) return -1;
    return m_SkillCounts[s]->GetValue();
}

void PlayerWeaponData::SetSkillCount(int s, SafeInt count) {
    if (s < 0 || s >= kSkills || s >= static_cast<int>(m_SkillCounts.size())) return;
    m_SkillCounts[s] = std::make_unique<SafeInt>(count.GetValue());
    GameDataEncrytion::GetInstance()->SaveIntData(indexed("SkillCount_", s), count.GetValue());
}

bool PlayerWeaponData::GetTankUnlock(int t) const {
    // Answered before the slots are looked at, so tank 2 counts as unlocked whatever is stored and
    // even when the vector is empty.
    if (t == 2) return true;
    if (t < 0 || t >= static_cast<int>(m_TankUnlock.size()) || !m_TankUnlock[t]) return false;
    return m_TankUnlock[t]->GetValue() != 0;
}

void PlayerWeaponData::SetTankUnlock(int t, bool flag) {
    if (t < 0 || t >= kTanks || t >= static_cast<int>(m_TankUnlock.size())) return;
    // An existing slot keeps its object and mask; a null one is created first.
    if (m_TankUnlock[t])
        m_TankUnlock[t]->SetValue(flag ? 1 : 0);
    else
        m_TankUnlock[t] = std::make_unique<SafeInt>(flag ? 1 : 0);
    GameDataEncrytion::GetInstance()->SaveIntData(indexed("TankUnlock_", t), flag ? 1 : 0);
}

PlayerWeaponData::SafeInt PlayerWeaponData::GetMoneyRequire(int w, int level) const {
    // An unknown weapon is never free, whatever level is asked for.
    if (w < 0 || w >= kWeapons || level < 0) return SafeInt(kNoPrice);
    // At the top level there is no further upgrade to price, and the table has no column for it.
    // Below that the current level picks the column: weapon 4 at level 1 costs 46900.
    if (level >= kMaxLevel) return SafeInt(0);
    return m_UpgradeCost[w][level];
}

PlayerWeaponData::SafeInt PlayerWeaponData::GetSkillMoneyRequire(int s) const {
    if (s < 0 || s >= static_cast<int>(m_SkillCost.size())) return SafeInt(kNoPrice);
    return m_SkillCost[s];
}

int PlayerWeaponData::GetBattlePower(int t) const {
    if (t < 0 || t >= kTanks) return 0;
    int power = m_BasePower[t];
    for (int slot = 0; slot < 3; ++slot) {
        // Each tank owns three consecutive weapons: tank 0 has 0 to 2, tank 1 has 3 to 5.
        int w = t * 3 + slot;
        int level = GetWeaponLevel(w);
        // Keeps i inside the gain table if a higher level was set.
        if (level > kMaxLevel) level = kMaxLevel;
        // Adds up every step reached. Tank 0 with levels 2, 1 and 0 has 2000 + (1350 + 1700) +
        // 1500 = 6550. A level of -1 runs no step and adds nothing.
        for (int i = 0; i < level; ++i) power += m_PowerGain[w][i];
    }
    return power;
}

void PlayerWeaponData::SaveSelectTank() {
    GameDataEncrytion::GetInstance()->SaveIntData("TankSelect", m_SelectTank);
}

bool PlayerWeaponData::LoadSelectTank() {
    // When the key is missing or out of range, m_SelectTank keeps its value and the false result
    // makes the whole Load fail.
    return readChecked("TankSelect", records::kTank, m_SelectTank);
}
