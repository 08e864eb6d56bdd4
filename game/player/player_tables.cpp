/*
 * Fills the two tuning tables for every tank, weapon kind and level. Both are zeroed first, then
 * the values common to all tanks are written, and last the weapons that belong to a single tank. A
 * zero therefore marks a combination that has no value.
 */
#include "game/player/player_tables.h"

void FillTankTables(float (&value)[kTankCount][kWeaponKinds][kWeaponLevels],
                    float (&extra)[kTankCount][kWeaponKinds][kWeaponLevels]) {
    for (int t = 0; t < kTankCount; ++t)
        for (int k = 0; k < kWeaponKinds; ++k)
            for (int l = 0; l < kWeaponLevels; ++l) value[t][k][l] = extra[t][k][l] = 0;

    const float ball[kTankCount] = {6, 8, 9};
    const float armour[kTankCount][kWeaponLevels] = {
        {80, 100, 130, 160}, {100, 130, 160, 190}, {130, 160, 190, 220}};
    const float laser[kTankCount][3] = {{60, 80, 100}, {65, 85, 105}, {50, 70, 90}};
    const float laserLife[kTankCount] = {1.0f, 1.8f, 2.5f};
    for (int t = 0; t < kTankCount; ++t) {
        for (int l = 0; l < kWeaponLevels; ++l) {
            // Ball damage does not grow with the level in this table.
            value[t][kWeaponBall][l] = ball[t];
            value[t][kWeaponArmour][l] = armour[t][l];
        }
        // Level 0 stays zero, and level l reads column l - 1: tank 1 at laser level 2 gets 85 with
        // a lifetime of 1.8.
        for (int l = 1; l < kWeaponLevels; ++l) {
            value[t][kWeaponLaser][l] = laser[t][l - 1];
            extra[t][kWeaponLaser][l] = laserLife[t];
        }
    }
    const float rocket[3] = {20, 25, 30};
    const float track[3] = {15, 18, 21};
    const float cannon[3] = {10, 15, 20};
    for (int l = 1; l < kWeaponLevels; ++l) {
        value[0][kWeaponRocket][l] = rocket[l - 1];
        value[1][kWeaponTrack][l] = track[l - 1];
        value[2][kWeaponCannon][l] = cannon[l - 1];
    }
}
