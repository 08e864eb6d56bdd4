/*
 * Checks the numbers held by the level table against values written out by hand: enemy rows, level
 * scalars, boss shot damage and boss part hit points. The expected tables drive loops that look
 * records up by level, type or name and compare field by field. Most tests read the process-wide
 * table from `LevelDataCon::shared()`, so whatever a lookup changes there stays for the tests that
 * run later. For that reason the boss tests count only nonzero values, and the test of the setters
 * works on its own table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/level_data_con.h"

namespace {

// Filled by position, so the field order matters. It is the argument order of `setPlaneData` after
// the level. The row {23, 1, 2, 8, 99, 2, 3, 40, 170, ...} reads as type 23, number 1 to 2, total
// at most 8, 99 fire times, fire time 2 to 3, hp 40, speed 170.
struct Row {
    int type, minN, maxN, totalMax, fireTimes;
    float fireMin, fireMax, hp, speed, hMin, hMax, damage, bulletHp;
};

// Every level from 3 on, written out as the designers' sheet has them.
const std::vector<Row> kLaterLevels = {
    {23, 1, 2, 8, 99, 2, 3, 40, 170, 5, 6, 22.05f, 11.2f},
    {21, 1, 2, 2, 99, 2, 3, 94, 190, 8, 9, 43.4f, 11.2f},
    {24, 1, 1, 2, 1, 2, 3, 58, 210, 6, 7, 36.4f, 11.2f},
    {25, 1, 1, 1, 99, 2, 3, 184, 190, 9, 10, 52.08f, 11.2f},
    {26, 1, 3, 99, 1, 2, 3, 46, 320, 7, 8, 11.94667f, 11.2f},
    {27, 1, 1, 1, 99, 2, 3, 64, 240, 6, 7, 14, 11.2f},
    {22, 1, 3, 4, 1, 2, 3, 22, 250, 6, 7, 26.04f, 11.2f},
    {28, 1, 2, 99, 1, 2, 3, 34, 290, 4, 5, 21.84f, 11.2f},
    {29, 1, 1, 99, 1, 2, 3, 16, 200, 6, 7, 65.1f, 11.2f},
    {30, 1, 2, 99, 99, 2, 3, 82, 150, 7, 8, 25, 11.2f},
    {31, 1, 1, 2, 1, 2, 3, 52, 100, 1, 1, 25, 11.2f},
    {32, 1, 1, 1, 99, 2, 3, 16, 100, 1, 1, 17.5f, 11.2f},
    {33, 1, 1, 1, 99, 1, 4, 28, 200, 7, 8, 17.5f, 11.2f},
};

// Level 2, spelled out in full rather than derived, so a wrong delta shows up as a wrong cell.
const std::vector<Row> kLevel2 = {
    {23, 1, 2, 8, 99, 2, 3, 40, 170, 5, 6, 22.05f, 11.2f},
    {21, 1, 2, 2, 99, 2, 3, 94, 190, 8, 9, 20, 11.2f},
    {24, 1, 1, 2, 1, 2, 3, 58, 210, 6, 7, 5, 11.2f},
    {25, 1, 1, 1, 99, 2, 3, 184, 190, 9, 10, 52.08f, 11.2f},
    {26, 1, 3, 99, 1, 2, 3, 46, 320, 7, 8, 11.94667f, 11.2f},
    {27, 1, 1, 1, 99, 2, 3, 64, 240, 6, 7, 14, 11.2f},
    {22, 1, 3, 4, 1, 2, 3, 22, 250, 6, 7, 5, 11.2f},
    {28, 1, 2, 99, 1, 2, 3, 34, 290, 4, 5, 21.84f, 11.2f},
    {29, 1, 1, 99, 1, 2, 3, 16, 190, 6, 7, 65.1f, 11.2f},
    {30, 1, 2, 99, 99, 2, 3, 82, 140, 7, 8, 25, 11.2f},
    {31, 1, 1, 2, 1, 2, 3, 52, 100, 1, 1, 25, 11.2f},
    {32, 1, 1, 1, 99, 2, 3, 16, 100, 1, 1, 17.5f, 11.2f},
    {33, 1, 1, 1, 99, 1, 4, 28, 190, 7, 8, 17.5f, 11.2f},
};

// Against level 2, damage is 8 in all rows, the fire times differ for most types, and type 23 has
// maximum 1 and total 4 instead of 2 and 8. Hp, speed, heights and bullet hp are the same in both.
const std::vector<Row> kLevel1 = {
    {23, 1, 1, 4, 99, 2, 3, 40, 170, 5, 6, 8, 11.2f},  {21, 1, 2, 2, 99, 1, 4, 94, 190, 8, 9, 8, 11.2f},
    {24, 1, 1, 2, 1, 99, 99, 58, 210, 6, 7, 8, 11.2f}, {25, 1, 1, 1, 99, 1, 4, 184, 190, 9, 10, 8, 11.2f},
    {26, 1, 3, 99, 1, 1, 4, 46, 320, 7, 8, 8, 11.2f},  {27, 1, 1, 1, 99, 1, 4, 64, 240, 6, 7, 8, 11.2f},
    {22, 1, 3, 4, 1, 1, 4, 22, 250, 6, 7, 8, 11.2f},   {28, 1, 2, 99, 1, 1, 4, 34, 290, 4, 5, 8, 11.2f},
    {29, 1, 1, 99, 1, 1, 4, 16, 190, 6, 7, 8, 11.2f},  {30, 1, 2, 99, 99, 1, 4, 82, 140, 7, 8, 8, 11.2f},
    {31, 1, 1, 2, 1, 1, 4, 52, 100, 1, 1, 8, 11.2f},   {32, 1, 1, 1, 99, 1, 4, 16, 100, 1, 1, 8, 11.2f},
    {33, 1, 1, 1, 99, 1, 4, 28, 190, 7, 8, 8, 11.2f},
};

// Compares one record with its expected row. The field checks are EXPECTs, so one run lists all
// wrong cells of a row, not just the first.
void expectRow(const PlaneData* p, const Row& r, int level) {
    // A failure is reported at a line of this helper, which is the same for all rows. The trace
    // adds the level and type that tell them apart.
    SCOPED_TRACE("level " + std::to_string(level) + " type " + std::to_string(r.type));
    // A fatal assertion returns from this function only. The caller's loop goes on with the next
    // row, and the dereferences below are not reached with a null pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getType(), r.type);
    EXPECT_EQ(p->getMinNumber(), r.minN);
    EXPECT_EQ(p->getMaxNumber(), r.maxN);
    EXPECT_EQ(p->getTotalMaxNumber(), r.totalMax);
    EXPECT_EQ(p->getFireTimes(), r.fireTimes);
    // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place, so a value such as
    // 11.94667f need not match bit for bit.
    EXPECT_FLOAT_EQ(p->getFireTimeMin(), r.fireMin);
    EXPECT_FLOAT_EQ(p->getFireTimeMax(), r.fireMax);
    EXPECT_FLOAT_EQ(p->getHp(), r.hp);
    EXPECT_FLOAT_EQ(p->getSpeed(), r.speed);
    EXPECT_FLOAT_EQ(p->getHeightMin(), r.hMin);
    EXPECT_FLOAT_EQ(p->getHeightMax(), r.hMax);
    EXPECT_FLOAT_EQ(p->getBulletDamage(), r.damage);
    EXPECT_FLOAT_EQ(p->getBulletHp(), r.bulletHp);
}

// Rows are fetched by their type, so the order of the lines in the expected tables has no effect.
// Levels 3 to 16 are all held against the same thirteen rows.
TEST(LevelDataConTest, EnemyRowsOfEveryLevel) {
    LevelDataCon* t = LevelDataCon::shared();
    for (const Row& r : kLevel1) expectRow(t->getPlaneData(1, r.type), r, 1);
    for (const Row& r : kLevel2) expectRow(t->getPlaneData(2, r.type), r, 2);
    for (int level = 3; level <= 16; ++level)
        for (const Row& r : kLaterLevels) expectRow(t->getPlaneData(level, r.type), r, level);
    // Exactly the thirteen regular enemy types, nothing else.
    for (int level = 1; level <= 16; ++level) {
        LevelData* d = t->getLevelData(level);
        ASSERT_NE(d, nullptr);
        // The row checks above can't notice a surplus type, because they only ask for expected
        // ones. Thirteen found types plus a size of 13 leaves no room for another. This also
        // relies on lookups of missing types adding nothing to the map.
        EXPECT_EQ(d->planeData.size(), 13u) << "level " << level;
        EXPECT_EQ(d->planeData.begin()->first, 21);
        EXPECT_EQ(d->planeData.rbegin()->first, 33);
    }
}

// Damage is pinned to 8 and not compared with level 2: a "less than" check would fail for types 22
// and 24, which do 5 there. Hp and speed must be equal in both levels.
TEST(LevelDataConTest, FirstLevelIsGentlerThanTheSecond) {
    LevelDataCon* t = LevelDataCon::shared();
    // The type 24 gunship of level 1 never gets to shoot; every other type of level 1 fires in 1 to 4 s,
    // except the first wave type, which keeps 2 to 3 s.
    PlaneData* silent = t->getPlaneData(1, 24);
    ASSERT_NE(silent, nullptr);
    EXPECT_FLOAT_EQ(silent->getFireTimeMin(), 99);
    EXPECT_FLOAT_EQ(silent->getFireTimeMax(), 99);
    for (int type = 21; type <= 33; ++type) {
        PlaneData* p1 = t->getPlaneData(1, type);
        PlaneData* p2 = t->getPlaneData(2, type);
        ASSERT_NE(p1, nullptr);
        ASSERT_NE(p2, nullptr);
        EXPECT_FLOAT_EQ(p1->getBulletDamage(), 8) << type;
        EXPECT_FLOAT_EQ(p1->getHp(), p2->getHp()) << type;
        EXPECT_FLOAT_EQ(p1->getSpeed(), p2->getSpeed()) << type;
        // Type 24 was checked above with its 99 to 99 fire time and would fail the general range
        // below.
        if (type == 24) continue;
        float lo = type == 23 ? 2 : 1, hi = type == 23 ? 3 : 4;
        EXPECT_FLOAT_EQ(p1->getFireTimeMin(), lo) << type;
        EXPECT_FLOAT_EQ(p1->getFireTimeMax(), hi) << type;
    }
}

// Also filled by position. The row {8, 230, 2050, 1, 1, 2750, 10, 6} means level 8, length 230,
// money 2050, interval 1, wave size 1, coin value 2750, at most 10 enemies and 6 enemy bullets.
struct Scalars {
    int level;
    float length, money, interval;
    int waveSize, coins, maxEnemies, maxBullets;
};

// Up to level 8 money rises by 150 and coin value by 250 a level: 1000 + 7 * 150 = 2050 and 1000 +
// 7 * 250 = 2750. Levels 10, 11 and 13 to 15 are not listed here; the next test covers them by
// comparison with level 8.
TEST(LevelDataConTest, LevelScalars) {
    const Scalars table[] = {
        {1, 50, 1000, 2, 1, 1000, 2, 1},     {2, 70, 1150, 1, 1, 1250, 3, 2},
        {3, 90, 1300, 1, 1, 1500, 4, 3},     {4, 110, 1450, 1, 1, 1750, 5, 4},
        {5, 140, 1600, 1, 1, 2000, 6, 4},    {6, 160, 1750, 1, 1, 2250, 7, 5},
        {7, 200, 1900, 1, 1, 2500, 8, 5},    {8, 230, 2050, 1, 1, 2750, 10, 6},
        {9, 230, 2050, 1, 1, 2750, 10, 7},   {12, 230, 2050, 1, 1, 2750, 10, 10},
        {16, 230, 2050, 1, 1, 2750, 10, 14},
    };
    for (const Scalars& s : table) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        LevelData* d = LevelDataCon::shared()->getLevelData(s.level);
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(d->length, s.length);
        EXPECT_FLOAT_EQ(d->moneyTotal, s.money);
        EXPECT_FLOAT_EQ(d->waveInterval, s.interval);
        EXPECT_EQ(d->waveSize, s.waveSize);
        EXPECT_EQ(d->coinValue, s.coins);
        EXPECT_EQ(d->maxEnemies, s.maxEnemies);
        EXPECT_EQ(d->maxEnemyBullets, s.maxBullets);
    }
}

TEST(LevelDataConTest, LevelsNineToSixteenDifferOnlyInTheBulletCap) {
    LevelDataCon* t = LevelDataCon::shared();
    LevelData* base = t->getLevelData(8);
    ASSERT_NE(base, nullptr);
    for (int level = 9; level <= 16; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelData* d = t->getLevelData(level);
        ASSERT_NE(d, nullptr);
        // Compares addresses: equal numbers are expected, but each level must have a record of its
        // own.
        EXPECT_NE(d, base);
        // Level 9 gives 7 and level 16 gives 14. The remaining scalars stay at the values of level
        // 8.
        EXPECT_EQ(d->maxEnemyBullets, level - 2);
        EXPECT_FLOAT_EQ(d->length, base->length);
        EXPECT_FLOAT_EQ(d->moneyTotal, base->moneyTotal);
        EXPECT_FLOAT_EQ(d->waveInterval, base->waveInterval);
        EXPECT_EQ(d->waveSize, base->waveSize);
        EXPECT_EQ(d->coinValue, base->coinValue);
        EXPECT_EQ(d->maxEnemies, base->maxEnemies);
        // Own rows, not shared with another level.
        for (auto& [type, row] : d->planeData) {
            ASSERT_NE(row, nullptr);
            // Again a comparison of addresses, not contents. Indexing the map adds a null entry
            // for a key it lacks, so the shared level 8 stays unchanged only while it holds all
            // types of the other level.
            EXPECT_NE(row, base->planeData[type]);
        }
    }
}

// Fixes the slot layout: boss type t sits at t - 34, so 34 to 41 fill slots 0 to 7, and level n
// sits at n + 31, so 1 to 16 fill slots 32 to 47. The other slots must be null.
TEST(LevelDataConTest, SlotsOfTheTable) {
    LevelDataCon* t = LevelDataCon::shared();
    for (int i = 0; i < LevelDataCon::kEntryCount; ++i) {
        bool boss = i < 8, level = i >= 32 && i <= 47;
        EXPECT_EQ(t->entry(i) != nullptr, boss || level) << "slot " << i;
    }
    // An index outside the table has to read as null, on the low side as well as the high side.
    EXPECT_EQ(t->entry(-1), nullptr);
    EXPECT_EQ(t->entry(64), nullptr);
    // Both sides are brought to the entry pointer type, so the check is that the typed getter and
    // the raw slot give the same object.
    EXPECT_EQ(static_cast<LevelTableEntry*>(t->getLevelData(1)), t->entry(32));
    EXPECT_EQ(static_cast<LevelTableEntry*>(t->getLevelData(16)), t->entry(47));
    EXPECT_EQ(static_cast<LevelTableEntry*>(t->getBossData(34)), t->entry(0));
    EXPECT_EQ(static_cast<LevelTableEntry*>(t->getBossData(41)), t->entry(7));
    // 0 and 17 are the nearest levels outside the range. The row lookup must return null for them
    // too, which means it has to cope with a level that has no record.
    for (int level : {-1, 0, 17, 100}) {
        EXPECT_EQ(t->getLevelData(level), nullptr) << level;
        EXPECT_EQ(t->getPlaneData(level, 21), nullptr) << level;
    }
    // 33 and 42 lie directly beside the boss range. 33 is a regular enemy type, so it must not be
    // found as a boss.
    for (int type : {0, 33, 42}) EXPECT_EQ(t->getBossData(type), nullptr) << type;
    for (int type = 34; type <= 41; ++type) {
        ASSERT_NE(t->getBossData(type), nullptr);
        EXPECT_EQ(t->getBossData(type)->getType(), type);
    }
}

TEST(LevelDataConTest, MissingEnemyTypeLeavesANullEntry) {
    LevelDataCon* t = LevelDataCon::shared();
    LevelData* d = t->getLevelData(5);
    ASSERT_NE(d, nullptr);
    size_t before = d->planeData.size();
    // Precondition for the rest of the test: level 5 has no type 40, a number that belongs to a
    // boss.
    EXPECT_EQ(d->planeData.count(40), 0u);
    // A type the level lacks reads as a null entry, and asking leaves the table as it was: the table
    // lives for the whole process, so an entry added by one reader would show in every later one.
    EXPECT_EQ(t->getPlaneData(5, 40), nullptr);
    EXPECT_EQ(d->planeData.count(40), 0u);
    EXPECT_EQ(d->planeData.size(), before);
    // Asks again, so a first lookup that left something behind would be noticed in the result or
    // the size.
    EXPECT_EQ(t->getPlaneData(5, 40), nullptr);
    EXPECT_EQ(d->planeData.size(), before);
    // The real rows are untouched.
    EXPECT_FLOAT_EQ(t->getPlaneData(5, 25)->getHp(), 184);
}

// Used by two tests: `name` is a shot kind with its damage in one, and a boss part with its hit
// points in the other.
struct BossValue {
    int boss;
    const char* name;
    float value;
};

// Checks in both directions. Each listed shot must have its value, and the number of nonzero
// entries per boss must equal the number of listed lines, which catches an extra shot. The count
// only works while the table names each shot once and with a nonzero value.
TEST(LevelDataConTest, BossShotDamage) {
    const BossValue table[] = {
        {34, "SingleLaser", 200}, {34, "BothLaser", 200},  {34, "Scatter", 40},  {34, "NormalShoot", 30},
        {34, "Tracker", 40},      {35, "Cross", 15},       {35, "Bomb", 60},     {35, "Normal", 25},
        {35, "Tracker", 30},      {35, "HighSpeed", 25},   {36, "Normal", 10},   {36, "Scatter", 10},
        {36, "Tracker", 20},      {37, "Laser", 13},       {37, "Normal", 10},   {37, "Scatter", 7},
        {37, "Tracker", 30},      {38, "Ball", 40},        {38, "Scatter", 35},  {38, "NormalLaser", 100},
        {38, "Laser", 150},       {38, "Tracker", 40},     {39, "Ball", 5},      {39, "PieBomb", 10},
        {39, "Rocket", 10},       {40, "Flower", 40},      {40, "Track", 30},    {40, "Bomb", 50},
        {40, "Rocket", 40},       {40, "NormalBall", 37},  {40, "WuDiBall", 37}, {41, "Rebound", 50},
        {41, "Spin", 20},         {41, "NormalLaser", 50}, {41, "Rocket", 100},  {41, "Scatter", 30},
        {41, "RealLaser", 100},   {41, "Flower", 40},
    };
    // Indexed by boss type minus 34, so boss 34 counts in element 0 and boss 41 in element 7.
    int perBoss[8] = {};
    for (const BossValue& v : table) {
        BossData* b = LevelDataCon::shared()->getBossData(v.boss);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getBulletDamge(v.name), v.value) << v.boss << " " << v.name;
        ++perBoss[v.boss - 34];
    }
    // No shot kind beyond the sheet (other tests may have looked up unknown names, which read as 0).
    for (int boss = 34; boss <= 41; ++boss) {
        int nonZero = 0;
        for (auto& [name, value] : LevelDataCon::shared()->getBossData(boss)->bulletDamages())
            if (value != 0) ++nonZero;
        EXPECT_EQ(nonZero, perBoss[boss - 34]) << boss;
    }
}

// Works like the shot damage test, with parts as names. Boss 34 has five lines here, so exactly
// five nonzero parts are expected in its map.
TEST(LevelDataConTest, BossPartHitPoints) {
    const BossValue table[] = {
        {34, "Self", 15000},
        {34, "LeftCannon", 4000},
        {34, "RightCannon", 4000},
        {34, "LeftSide", 2000},
        {34, "RightSide", 2000},
        {35, "Self", 8000},
        {35, "LeftGun", 1000},
        {35, "RightGun", 1000},
        {35, "CenterGun", 1000},
        {35, "Launcher", 3000},
        {36, "Self", 2000},
        {36, "Gun", 600},
        {36, "Head", 600},
        {37, "Self", 3000},
        {37, "LeftGun", 600},
        {37, "RightGun", 600},
        {37, "LeftLaser", 1000},
        {37, "RightLaser", 1000},
        {37, "LeftSide", 500},
        {37, "RightSide", 500},
        {38, "Self", 11000},
        {38, "ScatterGun", 11000},
        {38, "LeftGun1", 1000},
        {38, "LeftGun2", 1000},
        {38, "RightGun1", 1000},
        {38, "RightGun2", 1000},
        {38, "LeftLaser", 2000},
        {38, "RightLaser", 2000},
        {38, "LeftTracker", 2000},
        {38, "RightTracker", 2000},
        {39, "Self", 2800},
        {39, "LeftGun", 300},
        {39, "RightGun", 300},
        {39, "CenterGun", 600},
        {39, "LeftLauncher", 300},
        {39, "RightLauncher", 300},
        {39, "LeftRocket", 300},
        {39, "RightRocket", 300},
        {40, "Self", 5000},
        {40, "Gun", 900},
        {40, "MainCannon", 3000},
        {40, "Rocket", 1500},
        {41, "Self", 33000},
        {41, "MainCannon", 10000},
        {41, "LeftRocket", 4000},
        {41, "RightRocket", 4000},
        {41, "LeftTurBine", 2800},
        {41, "RightTurBine", 2800},
        {41, "LeftLaser", 5000},
        {41, "RightLaser", 5000},
        {41, "LeftUpHJLaser", 3000},
        {41, "RightUpHJLaser", 3000},
        {41, "LeftDownHJLaser", 2000},
        {41, "RightDownHJLaser", 2000},
    };
    int perBoss[8] = {};
    for (const BossValue& v : table) {
        BossData* b = LevelDataCon::shared()->getBossData(v.boss);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getSelf_ComHp(v.name), v.value) << v.boss << " " << v.name;
        ++perBoss[v.boss - 34];
    }
    // Zero entries are skipped because looking up an unknown part stores one, as the next test
    // does on boss 36 of this same shared table.
    for (int boss = 34; boss <= 41; ++boss) {
        int nonZero = 0;
        for (auto& [name, value] : LevelDataCon::shared()->getBossData(boss)->comHps())
            if (value != 0) ++nonZero;
        EXPECT_EQ(nonZero, perBoss[boss - 34]) << boss;
    }
}

// Unlike the enemy row lookup, a boss lookup stores an unknown name with value 0. The growth by
// one needs names that nothing in this process has asked boss 36 for before, and the entries stay
// in the shared table afterwards.
TEST(LevelDataConTest, UnknownBossNamesReadAsZeroAndAreRemembered) {
    BossData* b = LevelDataCon::shared()->getBossData(36);
    ASSERT_NE(b, nullptr);
    size_t shots = b->bulletDamages().size(), parts = b->comHps().size();
    EXPECT_FLOAT_EQ(b->getBulletDamge("NoSuchShot"), 0);
    EXPECT_FLOAT_EQ(b->getSelf_ComHp("NoSuchPart"), 0);
    EXPECT_EQ(b->bulletDamages().size(), shots + 1);
    EXPECT_EQ(b->comHps().size(), parts + 1);
    EXPECT_FLOAT_EQ(b->getBulletDamge("NoSuchShot"), 0);
    // The second lookup finds the stored zero, so the size is still one above the start, not two.
    EXPECT_EQ(b->bulletDamages().size(), shots + 1);
    // Names are case-sensitive: the city boss has "Gun", not "gun".
    EXPECT_FLOAT_EQ(b->getSelf_ComHp("gun"), 0);
    EXPECT_FLOAT_EQ(b->getSelf_ComHp("Gun"), 600);
    // The same name on another boss is its own value.
    EXPECT_FLOAT_EQ(LevelDataCon::shared()->getBossData(37)->getBulletDamge("Normal"), 10);
    // Boss 36 and boss 37 both have 10 for "Normal", so it is the 25 of boss 35 that tells
    // separate values from a common one.
    EXPECT_FLOAT_EQ(LevelDataCon::shared()->getBossData(35)->getBulletDamge("Normal"), 25);
}

// Uses a local table, so none of the writes below reach the shared one that the other tests
// compare with the sheet.
TEST(LevelDataConTest, WritersOfAPrivateTable) {
    LevelDataCon t;
    // A newly constructed table has no records, and the getters return null until `init` has
    // filled it.
    EXPECT_EQ(t.getLevelData(1), nullptr);
    EXPECT_EQ(t.getBossData(34), nullptr);
    t.init();
    ASSERT_NE(t.getLevelData(3), nullptr);
    EXPECT_NE(t.getLevelData(3), LevelDataCon::shared()->getLevelData(3));

    // Replacing a row swaps in the new numbers in the constructor's argument order.
    t.setPlaneData(3, 21, 2, 5, 7, 3, 1.5f, 2.5f, 300, 120, 2, 4, 9.5f, 30);
    PlaneData* p = t.getPlaneData(3, 21);
    ASSERT_NE(p, nullptr);
    // Apart from the repeated 2, the numbers passed to the setter all differ, so two arguments
    // stored in each other's place would show up as wrong cells.
    expectRow(p, Row{21, 2, 5, 7, 3, 1.5f, 2.5f, 300, 120, 2, 4, 9.5f, 30}, 3);
    // Type 21 was already there, so the write replaces a row and the level keeps its thirteen
    // types.
    EXPECT_EQ(t.getLevelData(3)->planeData.size(), 13u);
    // The shared table is a different object and keeps its numbers.
    EXPECT_FLOAT_EQ(LevelDataCon::shared()->getPlaneData(3, 21)->getHp(), 94);

    // Writing a level without a record is refused.
    t.setPlaneData(17, 21, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(t.getPlaneData(17, 21), nullptr);

    // Covers both cases of a named write: "Normal" exists with 10 and is overwritten, while
    // "Extra" is new for boss 36 and gets added.
    t.setBossBulletamage(36, "Normal", 99);
    t.setBossSelf_ComHp(36, "Extra", 77);
    EXPECT_FLOAT_EQ(t.getBossData(36)->getBulletDamge("Normal"), 99);
    EXPECT_FLOAT_EQ(t.getBossData(36)->getSelf_ComHp("Extra"), 77);
    // Codes that are not bosses are refused and fill no slot.
    t.setBossSelf_ComHp(20, "Self", 1);
    t.setBossBulletamage(42, "Normal", 1);
    // Slots 8 to 31 lie between bosses and levels. Boss type 42 would land in slot 8 by the t - 34
    // rule, so a missing upper check would show here.
    for (int i = 8; i < 32; ++i) EXPECT_EQ(t.entry(i), nullptr) << i;
}

}  // namespace
