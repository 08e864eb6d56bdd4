#pragma once
#include <string>
#include <vector>

namespace autoplay {

// Test loadouts, written through the records' own setters (as the upgrade screen's purchases are), so
// every value is stored with its digest and the save loads again.

// Every weapon at level 3, every tank unlocked, three uses of each skill. False without the records.
bool applyMaxLoadout();

// Parses a --loadout value; only "max" exists.
bool isKnownLoadout(const std::string& name);

// Buying as a player does on the upgrade screen: the price is taken from the balance and the level or
// count goes up by one; nothing happens (false) when the balance is short or the item is maxed.
bool buyWeaponUpgrade(int weapon);
bool buySkillUse(int skill);
// The locked tank's unlock price, paid from the balance.
bool buyTank(int tank);
constexpr int kTankUnlockPrice = 40000;

// Spends the balance on the weapons of the selected tank, cheapest next level first, then on skill
// uses up to `skillTarget` each; returns how many purchases were made.
int buyUpgradesCheapestFirst(int skillTarget);

}  // namespace autoplay
