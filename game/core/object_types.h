#pragma once

// Type codes of every game object; the first two double as owner codes.
enum ObjType {
    oPlayer = 0,
    oEnemy = 1,
    tbulletBall = 2,
    tbulletRocket = 3,
    tbulletLaser = 4,
    tbulletTrack = 5,
    tbulletCannon = 6,
    tbulletLight = 7,
    tbulletBomb = 8,
    tbulletEnemyTrack = 9,
    tbulletVerticalBomb = 10,
    tbulletFreeBall = 11,
    tbulletDelayTrack = 12,
    tbulletBombStren = 13,
    tbulletEnemyLaser = 14,
    tbulletBossChengShiBomb = 15,
    tbulletEnemyBomb = 16,
    tbulletFlowerBomb = 17,
    tbulletOrgiBall = 18,
    tbulletCombineBall = 19,
    tbulletReboundBall = 20,
    tEnemyHZJ = 21,
    tEnemyZDJ = 22,
    tEnemyHYZSJ = 23,
    tEnemyWZZSJ = 24,
    tEnemyFT = 25,
    tEnemyJJJ = 26,
    tEnemyPHZJ = 27,
    tEnemyYXZDJ = 28,
    tEnemySFJ = 29,
    tEnemyJG = 30,
    tEnemyZJC = 31,
    tEnemyTK = 32,
    tEnemyYSJ = 33,
    tBossGongChang = 34,
    tBossPingyuan = 35,
    tBossChengShi = 36,
    tBossXueShan = 37,
    tBossShaMo = 38,
    tBossConglin = 39,
    tBossHaiBian = 40,
    tBossHuoShan = 41,
    kObjTypeCount = 42,
};

// Fixed 64-byte name entries indexed by code; the collision pass logs what destroyed the tank by them.
extern const char kObjTypeNames[kObjTypeCount][64];

// The name of a code, or "unknown" outside the table.
const char* objTypeName(int code);
