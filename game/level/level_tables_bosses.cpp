/*
 * Fills the boss part of the balance table from one local list, giving each boss type its damage
 * per shot name and hit points per part name. initBossData walks the list and passes each pair to
 * the two setters, which create the boss's entry on the first call and store the value under its
 * name. The list is discarded when the function returns, as the table keeps copies of the names
 * and numbers.
 */
#include <vector>

#include "game/level/level_data_con.h"
#include "game/core/object_types.h"

namespace {

// Names become std::string map keys when stored, so spelling and case must match the lookup
// exactly; a mismatch reads as 0 instead of failing.
struct NamedValue {
    const char* name;
    float value;
};

// Shots and parts go to separate maps, so one name can serve in both: for tBossHaiBian "Rocket" is
// 40 damage as a shot and 1500 hit points as a part.
struct BossRows {
    int type;
    std::vector<NamedValue> shots;
    std::vector<NamedValue> parts;
};

}  // namespace

void LevelDataCon::initBossData() {
    // Built in this order; the order matters to nobody but keeps the table easy to compare.
    const BossRows bosses[] = {
        {tBossChengShi,
         {{"Normal", 10}, {"Scatter", 10}, {"Tracker", 20}},
         {{"Self", 2000}, {"Gun", 600}, {"Head", 600}}},
        {tBossXueShan,
         {{"Laser", 13}, {"Normal", 10}, {"Scatter", 7}, {"Tracker", 30}},
         {{"Self", 3000},
          {"LeftGun", 600},
          {"RightGun", 600},
          {"LeftLaser", 1000},
          {"RightLaser", 1000},
          {"LeftSide", 500},
          {"RightSide", 500}}},
        {tBossPingyuan,
         {{"Cross", 15}, {"Bomb", 60}, {"Normal", 25}, {"Tracker", 30}, {"HighSpeed", 25}},
         {{"Self", 8000}, {"LeftGun", 1000}, {"RightGun", 1000}, {"CenterGun", 1000}, {"Launcher", 3000}}},
        {tBossShaMo,
         {{"Ball", 40}, {"Scatter", 35}, {"NormalLaser", 100}, {"Laser", 150}, {"Tracker", 40}},
         {{"Self", 11000},
          {"ScatterGun", 11000},
          {"LeftGun1", 1000},
          {"LeftGun2", 1000},
          {"RightGun1", 1000},
          {"RightGun2", 1000},
          {"LeftLaser", 2000},
          {"RightLaser", 2000},
          {"LeftTracker", 2000},
          {"RightTracker", 2000}}},
        {tBossGongChang,
         {{"SingleLaser", 200}, {"BothLaser", 200}, {"Scatter", 40}, {"NormalShoot", 30}, {"Tracker", 40}},
         {{"Self", 15000},
          {"LeftCannon", 4000},
          {"RightCannon", 4000},
          {"LeftSide", 2000},
          {"RightSide", 2000}}},
        {tBossHaiBian,
         {{"Flower", 40}, {"Track", 30}, {"Bomb", 50}, {"Rocket", 40}, {"NormalBall", 37}, {"WuDiBall", 37}},
         {{"Self", 5000}, {"Gun", 900}, {"MainCannon", 3000}, {"Rocket", 1500}}},
        {tBossHuoShan,
         {{"Rebound", 50},
          {"Spin", 20},
          {"NormalLaser", 50},
          {"Rocket", 100},
          {"Scatter", 30},
          {"RealLaser", 100},
          {"Flower", 40}},
         {{"Self", 33000},
          {"MainCannon", 10000},
          {"LeftRocket", 4000},
          {"RightRocket", 4000},
          {"LeftTurBine", 2800},
          {"RightTurBine", 2800},
          {"LeftLaser", 5000},
          {"RightLaser", 5000},
          {"LeftUpHJLaser", 3000},
          {"RightUpHJLaser", 3000},
          {"LeftDownHJLaser", 2000},
          {"RightDownHJLaser", 2000}}},
        {tBossConglin,
         {{"Ball", 5}, {"PieBomb", 10}, {"Rocket", 10}},
         {{"Self", 2800},
          {"LeftGun", 300},
          {"RightGun", 300},
          {"CenterGun", 600},
          {"LeftLauncher", 300},
          {"RightLauncher", 300},
          {"LeftRocket", 300},
          {"RightRocket", 300}}},
    };
    // Within one boss a repeated name would keep only its last value, and a type outside the boss
    // range would be logged and dropped.
    for (const BossRows& boss : bosses) {
        for (const NamedValue& shot : boss.shots) setBossBulletamage(boss.type, shot.name, shot.value);
        for (const NamedValue& part : boss.parts) setBossSelf_ComHp(boss.type, part.name, part.value);
    }
}
