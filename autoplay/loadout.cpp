/*
 * Raises the player's weapon levels, skill counts and tank unlocks, either for free up to a fixed
 * loadout or by purchase from the balance. The single purchases share one order: find the record,
 * check the item, pay, then write the new value, so a refused payment leaves the item as it was.
 * The cheapest-first buyer builds on them and reads levels and prices again after each purchase.
 */
#include "autoplay/loadout.h"

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/base/log.h"

namespace autoplay {
namespace {

// The cast gives null when the pool's entry is not of this type, so callers test the result before
// using it.
PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}

// Takes a price from the balance (MinusMoney writes it), as the shop screens do.
bool pay(int price) {
    // A negative price is refused because subtracting it would raise the balance. A balance equal
    // to the price is enough.
    PlayerInfoData* p = info();
    if (!p || price < 0 || p->m_Money.GetValue() < price) return false;
    p->MinusMoney(price);
    return true;
}

}  // namespace

bool isKnownLoadout(const std::string& name) {
    return name == "max";
}

bool applyMaxLoadout() {
    PlayerWeaponData* w = weapons();
    if (!w) {
        eng::log("Autoplay: no weapon record for the loadout");
        return false;
    }
    // One level at a time, read and raised by one, the way a purchase raises it.
    for (int i = 0; i < PlayerWeaponData::kWeapons; ++i)
        for (int level = w->GetWeaponLevel(i); level >= 0 && level < PlayerWeaponData::kMaxLevel; ++level)
            w->SetWeaponLevel(i, level + 1);
    for (int t = 0; t < PlayerWeaponData::kTanks; ++t)
        if (!w->GetTankUnlock(t)) w->SetTankUnlock(t, true);
    // A count above 3 is brought down to 3 as well.
    for (int s = 0; s < PlayerWeaponData::kSkills; ++s)
        if (w->GetSkillCount(s) != 3) w->SetSkillCount(s, 3);
    return true;
}

bool buyWeaponUpgrade(int weapon) {
    PlayerWeaponData* w = weapons();
    if (!w) return false;
    int level = w->GetWeaponLevel(weapon);
    if (level < 0 || level >= PlayerWeaponData::kMaxLevel) return false;
    // The price is looked up by the level held now, so at level 1 this pays for the step to 2.
    if (!pay(w->GetMoneyRequire(weapon, level).GetValue())) return false;
    w->SetWeaponLevel(weapon, level + 1);
    return true;
}

bool buySkillUse(int skill) {
    PlayerWeaponData* w = weapons();
    if (!w) return false;
    int count = w->GetSkillCount(skill);
    if (count < 0) return false;
    if (!pay(w->GetSkillMoneyRequire(skill).GetValue())) return false;
    w->SetSkillCount(skill, count + 1);
    return true;
}

bool buyTank(int tank) {
    PlayerWeaponData* w = weapons();
    // The range tests come first so that GetTankUnlock is not reached with an index outside the
    // tanks.
    if (!w || tank < 0 || tank >= PlayerWeaponData::kTanks || w->GetTankUnlock(tank)) return false;
    if (!pay(kTankUnlockPrice)) return false;
    w->SetTankUnlock(tank, true);
    return true;
}

int buyUpgradesCheapestFirst(int skillTarget) {
    PlayerWeaponData* w = weapons();
    if (!w) return 0;
    int bought = 0;
    for (;;) {
        int best = -1, bestCost = 0;
        for (int slot = 0; slot < 3; ++slot) {
            // Each tank owns three consecutive weapons: tank 1 has 3, 4 and 5.
            int weapon = w->m_SelectTank * 3 + slot;
            int level = w->GetWeaponLevel(weapon);
            if (level < 0 || level >= PlayerWeaponData::kMaxLevel) continue;
            int cost = w->GetMoneyRequire(weapon, level).GetValue();
            // On equal costs the lower slot stays chosen.
            if (best < 0 || cost < bestCost) {
                best = weapon;
                bestCost = cost;
            }
        }
        // When the cheapest level cannot be paid, neither can the others, so the weapon round ends
        // here.
        if (best < 0 || !buyWeaponUpgrade(best)) break;
        ++bought;
    }
    // A failed purchase ends only this skill's loop; the next skill is still tried.
    for (int s = 0; s < PlayerWeaponData::kSkills; ++s)
        while (w->GetSkillCount(s) < skillTarget && buySkillUse(s)) ++bought;
    return bought;
}

}  // namespace autoplay
