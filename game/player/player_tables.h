#pragma once

// Weapon kinds: every per-level value of the tank is indexed by one of these.
enum WeaponKind {
    kWeaponBall = 0,    // spread shot
    kWeaponArmour = 1,  // hit points; its level follows the laser's
    kWeaponRocket = 2,
    kWeaponLaser = 3,
    kWeaponTrack = 4,
    kWeaponCannon = 5,
    kWeaponKinds = 6,
};

constexpr int kTankCount = 3;
constexpr int kWeaponLevels = 4;

// Slot s of tank t is weapon 3t + s of the weapon record; this is its kind.
constexpr int kWeaponKindOfSlot[9] = {0, 2, 3, 0, 4, 3, 0, 5, 3};

// The tuning of the three tanks: the main value (damage, or hit points for armour) and a second value
// (the laser's lifetime) per tank, kind and level.
void FillTankTables(float (&value)[kTankCount][kWeaponKinds][kWeaponLevels],
                    float (&extra)[kTankCount][kWeaponKinds][kWeaponLevels]);
