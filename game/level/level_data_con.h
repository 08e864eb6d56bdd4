#pragma once
#include <map>
#include <string>

#include "game/core/object_types.h"

// One row of a level's enemy tuning: how many of a type come, how tough, fast and high they fly, and
// how they shoot.
class PlaneData {
  public:
    PlaneData(int type, int minNumber, int maxNumber, int totalMaxNumber, int fireTimes, float fireTimeMin,
              float fireTimeMax, float hp, float speed, float heightMin, float heightMax, float bulletDamage,
              float bulletHp);

    int getType() const { return type; }
    void setType(int v) { type = v; }
    int getMinNumber() const { return minNumber; }
    void setMinNumber(int v) { minNumber = v; }
    int getMaxNumber() const { return maxNumber; }
    void setMaxNumber(int v) { maxNumber = v; }
    int getTotalMaxNumber() const { return totalMaxNumber; }
    void setTotalMaxNumber(int v) { totalMaxNumber = v; }
    int getFireTimes() const { return fireTimes; }
    void setFireTimes(int v) { fireTimes = v; }
    float getHp() const { return hp; }
    void setHp(float v) { hp = v; }
    float getSpeed() const { return speed; }
    void setSpeed(float v) { speed = v; }
    float getHeightMin() const { return heightMin; }
    void setHeightMin(float v) { heightMin = v; }
    float getHeightMax() const { return heightMax; }
    void setHeightMax(float v) { heightMax = v; }
    float getFireTimeMin() const { return fireTimeMin; }
    void setFireTimeMin(float v) { fireTimeMin = v; }
    float getFireTimeMax() const { return fireTimeMax; }
    void setFireTimeMax(float v) { fireTimeMax = v; }
    float getBulletDamage() const { return bulletDamage; }
    void setBulletDamage(float v) { bulletDamage = v; }
    float getBulletHp() const { return bulletHp; }
    void setBulletHp(float v) { bulletHp = v; }

  private:
    int type;
    int minNumber;
    int maxNumber;
    // 99 means no practical cap.
    int totalMaxNumber;
    // 99 means without limit.
    int fireTimes;
    float hp;
    float speed;
    // Spawn altitude band in tenths of the visible height.
    float heightMin;
    float heightMax;
    // 99 s means the enemy never gets to shoot.
    float fireTimeMin;
    float fireTimeMax;
    float bulletDamage;
    float bulletHp;
};

// Common base of the two kinds of entry in the table, so one array can own both.
class LevelTableEntry {
  public:
    virtual ~LevelTableEntry() = default;
};

// A boss type's damage per shot-kind name and hit points per part name ("Self" is the body).
class BossData : public LevelTableEntry {
  public:
    int getType() const { return type; }
    void setType(int v) { type = v; }

    // A name that was never set reads as 0 (and is remembered as 0).
    float getBulletDamge(const std::string& name) { return bulletDamage[name]; }
    float getSelf_ComHp(const std::string& name) { return comHp[name]; }
    void setBulletDamge(const std::string& name, float v) { bulletDamage[name] = v; }
    void setSelf_ComHp(const std::string& name, float v) { comHp[name] = v; }

    const std::map<std::string, float>& bulletDamages() const { return bulletDamage; }
    const std::map<std::string, float>& comHps() const { return comHp; }

  private:
    int type = 0;
    std::map<std::string, float> bulletDamage;
    std::map<std::string, float> comHp;
};

// A level's length, wave rhythm, coin budget and caps, plus its enemy rows. Read field by field.
class LevelData : public LevelTableEntry {
  public:
    LevelData() = default;
    ~LevelData() override;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // Owned; an entry may be null after asking for a type the level lacks.
    std::map<int, PlaneData*> planeData;
    float length = 0;
    float moneyTotal = 0;
    float waveInterval = 0;
    int waveSize = 0;
    int coinValue = 0;
    int maxEnemies = 0;
    int maxEnemyBullets = 0;
};

// The balance numbers of every level and boss, built in code once and only read afterwards.
class LevelDataCon {
  public:
    static constexpr int kEntryCount = 64;
    static constexpr int kFirstBossType = tBossGongChang;
    static constexpr int kBossCount = 8;
    static constexpr int kLevelEntryOffset = 31;  // entry of level n is n + 31
    static constexpr int kLevelCount = 16;

    static LevelDataCon* shared();

    // A table of its own, empty until init(); the game uses shared().
    LevelDataCon();
    ~LevelDataCon();
    LevelDataCon(const LevelDataCon&) = delete;
    LevelDataCon& operator=(const LevelDataCon&) = delete;

    void init();

    // Null for levels without a record (below 1, above 16).
    LevelData* getLevelData(int level) const;
    // Null for codes that are not bosses.
    BossData* getBossData(int bossType) const;
    // Raw slot 0 to 63, null when empty or out of range.
    LevelTableEntry* entry(int index) const;

    // Asking for a type the level lacks leaves a null entry behind and returns null.
    PlaneData* getPlaneData(int level, int type);
    void setPlaneData(int level, int type, int minNumber, int maxNumber, int totalMaxNumber, int fireTimes,
                      float fireTimeMin, float fireTimeMax, float hp, float speed, float heightMin,
                      float heightMax, float bulletDamage, float bulletHp);
    void setBossBulletamage(int bossType, const std::string& name, float value);
    void setBossSelf_ComHp(int bossType, const std::string& name, float value);

  private:
    // Both live in their own files with the numbers.
    void initBossData();
    void initLevelData();
    LevelData* createLevel(int level, float length, float moneyTotal, float waveInterval, int waveSize,
                           int coinValue, int maxEnemies, int maxEnemyBullets);
    BossData* bossEntry(int bossType);

    LevelTableEntry* data[kEntryCount];
};
