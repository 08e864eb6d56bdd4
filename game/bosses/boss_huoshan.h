#pragma once
#include <array>

#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_hj_laser.h"
#include "game/bosses/boss_com_hs_main_cannon.h"
#include "game/bosses/boss_com_rocket.h"
#include "game/bosses/boss_com_turbine.h"

// The volcano region's basalt fortress, the boss with the most parts: it patrols sideways, its
// turbines throw fans every 15 s, its rocket pods send missile pairs every 4 s and its side lasers fire
// prisms every 15 s. Each small laser answers every 300 HP it loses with an aimed beam, and the main
// cannon fires a bouncing cluster and a flower cluster at fixed steps of the boss's HP.
class BossHuoShan : public BossBase {
  public:
    enum State { HuoShanNormal = 0 };

    static constexpr float kSpeed = 100;
    static constexpr float kRadius = 50;
    static constexpr float kScatterEvery = 15;
    static constexpr float kTrackEvery = 4;
    static constexpr float kSideLaserEvery = 15;
    static constexpr int kThresholds = 5;
    // A small laser fires once for every this much HP it loses.
    static constexpr float kLaserHpStep = 300;
    static constexpr float kFanGap = 0.1f;
    static constexpr float kPodGap = 0.3f;
    static constexpr float kSideLaserGap = 2;

    static BossHuoShan* create();
    BossHuoShan();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    // The lethal hit also takes every beam off the field.
    bool hurt(int amount) override;
    void brokenAll() override;

    void setState(State s);
    State getState() const { return state; }

    // The HP-step shots of the main cannon.
    void mainShoot(float dt);
    void reBoundShoot(float dt);
    // The scheduled shots; each acts only in normal play while the boss stands and patrols.
    void scatterShoot(float dt);
    void trackShoot(float dt);
    void sideLaserShoot(float dt);

    virtual Vec2 getMainCannonffset() { return MainCannonffset; }
    virtual void setMainCannonffset(Vec2 v) { MainCannonffset = v; }
    virtual Vec2 getLeftTurBineOffset() { return LeftTurBineOffset; }
    virtual void setLeftTurBineOffset(Vec2 v) { LeftTurBineOffset = v; }
    virtual Vec2 getRightTurBineOffset() { return RightTurBineOffset; }
    virtual void setRightTurBineOffset(Vec2 v) { RightTurBineOffset = v; }
    virtual Vec2 getLeftTrackerOffset() { return LeftTrackerOffset; }
    virtual void setLeftTrackerOffset(Vec2 v) { LeftTrackerOffset = v; }
    virtual Vec2 getRightTrackerOffset() { return RightTrackerOffset; }
    virtual void setRightTrackerOffset(Vec2 v) { RightTrackerOffset = v; }
    virtual Vec2 getLeftUpLaserOffset() { return LeftUpLaserOffset; }
    virtual void setLeftUpLaserOffset(Vec2 v) { LeftUpLaserOffset = v; }
    virtual Vec2 getRightUpLaserOffset() { return RightUpLaserOffset; }
    virtual void setRightUpLaserOffset(Vec2 v) { RightUpLaserOffset = v; }
    virtual Vec2 getLeftDownLaserOffset() { return LeftDownLaserOffset; }
    virtual void setLeftDownLaserOffset(Vec2 v) { LeftDownLaserOffset = v; }
    virtual Vec2 getRightDownLaserOffset() { return RightDownLaserOffset; }
    virtual void setRightDownLaserOffset(Vec2 v) { RightDownLaserOffset = v; }
    virtual Vec2 getLeftSideLaserOffset() { return LeftSideLaserOffset; }
    virtual void setLeftSideLaserOffset(Vec2 v) { LeftSideLaserOffset = v; }
    virtual Vec2 getRightSideLaserOffset() { return RightSideLaserOffset; }
    virtual void setRightSideLaserOffset(Vec2 v) { RightSideLaserOffset = v; }

    float reboundThresholds[kThresholds];
    float currentReboundThreshold = 0.85f;
    float mainShotThresholds[kThresholds];
    float currentMainShotThreshold = 0.95f;
    State state = HuoShanNormal;
    // Front (pods and upper lasers), core, wings flipped and not, sides flipped (left) and not (right).
    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    eng::Sprite* dirtSprite3 = nullptr;
    eng::Sprite* dirtSprite4 = nullptr;
    eng::Sprite* dirtSprite5 = nullptr;
    eng::Sprite* dirtSprite6 = nullptr;
    BossComHSMainCannon* mainCannon = nullptr;
    Vec2 MainCannonffset{0, -25};
    BossComTurBine* leftTurBine = nullptr;
    Vec2 LeftTurBineOffset{-110, 49};
    BossComTurBine* rightTurBine = nullptr;
    Vec2 RightTurBineOffset{110, 49};
    BossComRocket* leftRocket = nullptr;
    Vec2 LeftTrackerOffset{-40, -50};
    BossComRocket* rightRocket = nullptr;
    Vec2 RightTrackerOffset{40, -50};
    BossComHJLaser* leftUpLaser = nullptr;
    Vec2 LeftUpLaserOffset{-87, -8};
    BossComHJLaser* rightUpLaser = nullptr;
    Vec2 RightUpLaserOffset{87, -8};
    BossComHJLaser* leftDownLaser = nullptr;
    Vec2 LeftDownLaserOffset{-100, -86};
    BossComHJLaser* rightDownLaser = nullptr;
    Vec2 RightDownLaserOffset{100, -86};
    BossComHJLaser* leftSideLaser = nullptr;
    Vec2 LeftSideLaserOffset{-200, 64};
    BossComHJLaser* rightSideLaser = nullptr;
    Vec2 RightSideLaserOffset{200, 64};

    // The four small lasers, in the order they answer damage.
    std::array<BossComHJLaser*, 4> smallLasers() const {
        return {leftUpLaser, rightUpLaser, leftDownLaser, rightDownLaser};
    }

  private:
    BossComHJLaser* makeLaser(const char* key, int depth, Vec2 offset);
    BossComHJLaser* makeSideLaser(const char* key, Vec2 offset, bool flip);
    // Normal play, alive, not yet dying, patrolling.
    bool canShoot() const;
    // Alive and not yet dying: the HP-step shots may still come.
    bool standing() const { return isAlive && !deathStarted; }
    void showOverlays();
    // One frame of a step list: past the current step, it moves on and true comes back.
    bool passStep(const float (&steps)[kThresholds], float& current) const;
    // Every beam of the six lasers off the field.
    void dropAllBeams();
};
