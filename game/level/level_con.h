#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/core/obj_base.h"
#include "game/core/object_types.h"

class BossBase;
class EnemyBase;
class LevelData;

// One kind of scheduled supply drop: tried every `interval` seconds from `nextTime` on, succeeding with
// `chance`; never placed on screen.
class BoxRandom : public ObjBase {
  public:
    int kind = 0;
    float interval = 0;
    bool done = false;
    float nextTime = 0;
    float chance = 0;
};

// Decides what enters a level and when: waves drawn from twelve lanes, ground vehicles with warning
// signs, supply boxes brought by carriers, the power-mode swarm, the boss at the end, and in unlimited
// mode the endless round of scenes. One per game, driven by the scene's frame step.
class LevelCon {
  public:
    static constexpr int kLanes = 12;
    static constexpr int kPowerEntries = 8;
    static constexpr int kCarrierType = 33;
    // phaseFlag while the waves run, and once the boss has been called.
    static constexpr int kWavesRunning = 20;
    static constexpr int kBossCalled = -99;

    // Built on first use, with its two warning signs on the game scene.
    static LevelCon* shared();
    // The director of the running game, or null; never builds one.
    static LevelCon* current();
    // Takes the signs off the scene and destroys the director.
    static void clear();

    // How the boss is called; tests may watch the call. Defaults to the boss manager.
    using BossSpawner = BossBase* (*)(int type, float heading, Vec2 position);
    static BossSpawner bossSpawner;
    // The boss of a scene: (sceneId - 1) mod 8 picks it.
    static int bossTypeForScene(int sceneId);

    void setSceneLeve(int level, int levelParam);
    void update(float dt);

    float getWarningTimeLeft() const { return warningTimeLeft; }
    void setWarningTimeLeft(float v) { warningTimeLeft = v; }
    float getWarningTimeRight() const { return warningTimeRight; }
    void setWarningTimeRight(float v) { warningTimeRight = v; }

    // The lane whose share of the accumulated chances holds r; the last lane past the end.
    static int pickFrom(const int* types, const float* chances, int count, float r);
    // The record the director plays from; null before setSceneLeve or for a level without one.
    LevelData* levelData() const;

    int level = -1;
    int levelParam = -1;
    int laneTypes[kLanes] = {};
    float laneChances[kLanes] = {};
    int laneCount = kLanes;
    float powerChances[kPowerEntries] = {};
    int powerTypes[kPowerEntries] = {};
    int powerCount = kPowerEntries;
    int phaseFlag = 0;
    float waveInterval = 0;
    int waveSize = 0;
    float waveTimer = 0;
    float elapsed = 0;
    float powerTimer = 0;
    float powerBatch = 10;
    float tutorialInterval = 6;
    float tutorialTimer = 0;
    int tutorialMax = 2;
    int tutorialCount = 0;
    std::vector<eng::RefPtr<BoxRandom>> boxSchedule;
    // Held by reference too: a new level rebuilds the schedule while drops may still wait here.
    std::vector<eng::RefPtr<BoxRandom>> pendingBoxes;
    int pendingCount = 0;
    eng::RefPtr<eng::Sprite> warningLeft;
    eng::RefPtr<eng::Sprite> warningRight;
    float warningTimeLeft = 0;
    float warningTimeRight = 0;

  private:
    LevelCon() = default;
    bool init();

    void runDropSchedule();
    void wavePhase(float dt);
    void endOfWaves();
    void bossMissing(int type);
    void powerSwarm(float dt);
    void placeTutorialBox();
    void spawnWave(LevelData* record);
    void spawnDecision(LevelData* record);
    // A transport at the side entry and the height band of `heightType`, taking the newest waiting drop.
    EnemyBase* sendCarrier(int heightType);
    // Spawns a kind at a place after moving it clear of the enemies already there; heading by side.
    EnemyBase* spawnClear(int type, Vec2 at);
    void raiseWarning(bool left);
    int drawLane();
    int drawPowerType();

    // 10 to 20 percent of the width beyond the left edge, or as far beyond the right one.
    static float sideEntryX();
    // Within the type's altitude band of this level.
    float spawnHeight(int type) const;
    static bool ground(int type) { return type == tEnemyZJC || type == tEnemyTK; }
    static int enemiesOfType(int type);
};
