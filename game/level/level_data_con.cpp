/*
 * Owns the balance table as one array of base-class pointers, with bosses in slots 0 to 7 and
 * levels 1 to 16 in slots 32 to 47; the rest stay null. Building goes through init(), bosses
 * first, then levels, and a level needs its record from createLevel before setPlaneData can attach
 * enemy rows to it. Lookups hand out pointers that the table still owns, so replacing a record or
 * row leaves earlier pointers to it dangling. Every index is range-checked first, because the
 * casts to the concrete type rely on the slot number alone.
 */
#include "game/level/level_data_con.h"

#include "engine/base/log.h"

PlaneData::PlaneData(int type_, int minNumber_, int maxNumber_, int totalMaxNumber_, int fireTimes_,
                     float fireTimeMin_, float fireTimeMax_, float hp_, float speed_, float heightMin_,
                     float heightMax_, float bulletDamage_, float bulletHp_)
    : type(type_),
      minNumber(minNumber_),
      maxNumber(maxNumber_),
      totalMaxNumber(totalMaxNumber_),
      fireTimes(fireTimes_),
      hp(hp_),
      speed(speed_),
      heightMin(heightMin_),
      heightMax(heightMax_),
      fireTimeMin(fireTimeMin_),
      fireTimeMax(fireTimeMax_),
      bulletDamage(bulletDamage_),
      bulletHp(bulletHp_) {}

// The rows are created with new in setPlaneData and belong to this record alone; deleting a null
// row is harmless.
LevelData::~LevelData() {
    for (auto& kv : planeData) delete kv.second;
}

LevelDataCon* LevelDataCon::shared() {
    // Lives for the process; built on first use.
    static LevelDataCon* instance = [] {
        // The constructor only clears the slots, so init() must run before the pointer is handed
        // out.
        auto* table = new LevelDataCon();
        table->init();
        return table;
    }();
    return instance;
}

LevelDataCon::LevelDataCon() {
    // The array has no initializer, and createLevel deletes whatever a slot holds, so each must
    // start null.
    for (auto& slot : data) slot = nullptr;
}

LevelDataCon::~LevelDataCon() {
    for (auto& slot : data) {
        delete slot;
        slot = nullptr;
    }
}

void LevelDataCon::init() {
    initBossData();
    initLevelData();
}

LevelTableEntry* LevelDataCon::entry(int index) const {
    if (index < 0 || index >= kEntryCount) return nullptr;
    return data[index];
}

LevelData* LevelDataCon::getLevelData(int level) const {
    if (level < 1 || level > kLevelCount) return nullptr;
    // Level 1 reads slot 32 and level 16 slot 47, which only createLevel fills, so the unchecked
    // cast holds.
    return static_cast<LevelData*>(data[level + kLevelEntryOffset]);
}

BossData* LevelDataCon::getBossData(int bossType) const {
    if (bossType < kFirstBossType || bossType >= kFirstBossType + kBossCount) return nullptr;
    return static_cast<BossData*>(data[bossType - kFirstBossType]);
}

LevelData* LevelDataCon::createLevel(int level, float length, float moneyTotal, float waveInterval,
                                     int waveSize, int coinValue, int maxEnemies, int maxEnemyBullets) {
    if (level < 1 || level > kLevelCount) {
        eng::log("LevelDataCon: no slot for level %d", level);
        return nullptr;
    }
    LevelTableEntry*& slot = data[level + kLevelEntryOffset];
    delete slot;
    auto* record = new LevelData();
    record->length = length;
    record->moneyTotal = moneyTotal;
    record->waveInterval = waveInterval;
    record->waveSize = waveSize;
    record->coinValue = coinValue;
    record->maxEnemies = maxEnemies;
    record->maxEnemyBullets = maxEnemyBullets;
    slot = record;
    return record;
}

PlaneData* LevelDataCon::getPlaneData(int level, int type) {
    LevelData* record = getLevelData(level);
    if (!record) {
        eng::log("LevelDataCon: no record for level %d", level);
        return nullptr;
    }
    // A lookup must not add an empty row for a type the level does not have.
    auto row = record->planeData.find(type);
    return row == record->planeData.end() ? nullptr : row->second;
}

void LevelDataCon::setPlaneData(int level, int type, int minNumber, int maxNumber, int totalMaxNumber,
                                int fireTimes, float fireTimeMin, float fireTimeMax, float hp, float speed,
                                float heightMin, float heightMax, float bulletDamage, float bulletHp) {
    LevelData* record = getLevelData(level);
    if (!record) {
        eng::log("LevelDataCon: no record for level %d", level);
        return;
    }
    // Indexing adds a null pointer for a new type, so the same delete and assignment serve both
    // adding a row and replacing one.
    PlaneData*& row = record->planeData[type];
    delete row;
    row = new PlaneData(type, minNumber, maxNumber, totalMaxNumber, fireTimes, fireTimeMin, fireTimeMax, hp,
                        speed, heightMin, heightMax, bulletDamage, bulletHp);
}

// Creates the entry on first mention, unlike getBossData, so shot and part values may be set in
// any order.
BossData* LevelDataCon::bossEntry(int bossType) {
    if (bossType < kFirstBossType || bossType >= kFirstBossType + kBossCount) {
        eng::log("LevelDataCon: %d is not a boss type", bossType);
        return nullptr;
    }
    LevelTableEntry*& slot = data[bossType - kFirstBossType];
    if (!slot) {
        auto* boss = new BossData();
        boss->setType(bossType);
        slot = boss;
    }
    return static_cast<BossData*>(slot);
}

void LevelDataCon::setBossBulletamage(int bossType, const std::string& name, float value) {
    if (BossData* boss = bossEntry(bossType)) boss->setBulletDamge(name, value);
}

void LevelDataCon::setBossSelf_ComHp(int bossType, const std::string& name, float value) {
    if (BossData* boss = bossEntry(bossType)) boss->setSelf_ComHp(name, value);
}
