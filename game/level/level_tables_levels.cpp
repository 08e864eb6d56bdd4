#include "game/level/level_data_con.h"
#include "game/core/object_types.h"

namespace {

struct EnemyRow {
    int type;
    int minNumber, maxNumber, totalMaxNumber, fireTimes;
    float fireTimeMin, fireTimeMax;
    float hp, speed, heightMin, heightMax;
    float bulletDamage, bulletHp;
};

constexpr int kRowCount = 13;

// From level 3 on every level uses these rows; the first two levels are gentler versions of them.
// Listed in the order the rows are written.
constexpr EnemyRow kStandardRows[kRowCount] = {
    {tEnemyHYZSJ, 1, 2, 8, 99, 2, 3, 40, 170, 5, 6, 22.05f, 11.2f},
    {tEnemyHZJ, 1, 2, 2, 99, 2, 3, 94, 190, 8, 9, 43.4f, 11.2f},
    {tEnemyWZZSJ, 1, 1, 2, 1, 2, 3, 58, 210, 6, 7, 36.4f, 11.2f},
    {tEnemyFT, 1, 1, 1, 99, 2, 3, 184, 190, 9, 10, 52.08f, 11.2f},
    {tEnemyJJJ, 1, 3, 99, 1, 2, 3, 46, 320, 7, 8, 11.94667f, 11.2f},
    {tEnemyPHZJ, 1, 1, 1, 99, 2, 3, 64, 240, 6, 7, 14, 11.2f},
    {tEnemyZDJ, 1, 3, 4, 1, 2, 3, 22, 250, 6, 7, 26.04f, 11.2f},
    {tEnemyYXZDJ, 1, 2, 99, 1, 2, 3, 34, 290, 4, 5, 21.84f, 11.2f},
    {tEnemySFJ, 1, 1, 99, 1, 2, 3, 16, 200, 6, 7, 65.1f, 11.2f},
    {tEnemyJG, 1, 2, 99, 99, 2, 3, 82, 150, 7, 8, 25, 11.2f},
    {tEnemyZJC, 1, 1, 2, 1, 2, 3, 52, 100, 1, 1, 25, 11.2f},
    {tEnemyTK, 1, 1, 1, 99, 2, 3, 16, 100, 1, 1, 17.5f, 11.2f},
    {tEnemyYSJ, 1, 1, 1, 99, 1, 4, 28, 200, 7, 8, 17.5f, 11.2f},
};

// Level 2: weaker shots from three types, slower bombers and gunships.
void softenForLevel2(EnemyRow& row) {
    switch (row.type) {
        case tEnemyHZJ:
            row.bulletDamage = 20;
            break;
        case tEnemyWZZSJ:
            row.bulletDamage = 5;
            break;
        case tEnemyZDJ:
            row.bulletDamage = 5;
            break;
        case tEnemySFJ:
            row.speed = 190;
            break;
        case tEnemyYSJ:
            row.speed = 190;
            break;
        case tEnemyJG:
            row.speed = 140;
            break;
        default:
            break;
    }
}

// Level 1, on top of level 2: all shots weak and slow to come, fewer of the first wave type, and the
// type 24 never fires.
void softenForLevel1(EnemyRow& row) {
    row.bulletDamage = 8;
    if (row.type == tEnemyHYZSJ) {
        row.maxNumber = 1;
        row.totalMaxNumber = 4;
    } else if (row.type == tEnemyWZZSJ) {
        row.fireTimeMin = 99;
        row.fireTimeMax = 99;
    } else {
        row.fireTimeMin = 1;
        row.fireTimeMax = 4;
    }
}

struct LevelScalars {
    float length, moneyTotal, waveInterval;
    int waveSize, coinValue, maxEnemies, maxEnemyBullets;
};

constexpr LevelScalars kFirstLevels[8] = {
    {50, 1000, 2.0f, 1, 1000, 2, 1},  {70, 1150, 1.0f, 1, 1250, 3, 2},   {90, 1300, 1.0f, 1, 1500, 4, 3},
    {110, 1450, 1.0f, 1, 1750, 5, 4}, {140, 1600, 1.0f, 1, 2000, 6, 4},  {160, 1750, 1.0f, 1, 2250, 7, 5},
    {200, 1900, 1.0f, 1, 2500, 8, 5}, {230, 2050, 1.0f, 1, 2750, 10, 6},
};

}  // namespace

void LevelDataCon::initLevelData() {
    auto build = [this](int level, const LevelScalars& s) {
        if (!createLevel(level, s.length, s.moneyTotal, s.waveInterval, s.waveSize, s.coinValue, s.maxEnemies,
                         s.maxEnemyBullets))
            return;
        for (EnemyRow row : kStandardRows) {
            if (level <= 2) softenForLevel2(row);
            if (level == 1) softenForLevel1(row);
            setPlaneData(level, row.type, row.minNumber, row.maxNumber, row.totalMaxNumber, row.fireTimes,
                         row.fireTimeMin, row.fireTimeMax, row.hp, row.speed, row.heightMin, row.heightMax,
                         row.bulletDamage, row.bulletHp);
        }
    };
    for (int level = 1; level <= 8; ++level) build(level, kFirstLevels[level - 1]);
    // The later levels replay level 8's numbers; only the enemy bullet cap keeps growing.
    for (int level = 9; level <= kLevelCount; ++level) {
        LevelScalars s = kFirstLevels[7];
        s.maxEnemyBullets = level - 2;
        build(level, s);
    }
}
