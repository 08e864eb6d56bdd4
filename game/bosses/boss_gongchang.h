#pragma once
#include "engine/scene/sprite.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_main_cannon.h"
#include "game/bosses/boss_com_minor_cannon.h"
#include "game/bosses/boss_com_tracker_launcher.h"

// The factory region's foundry machine: four gears on its roof, a main cannon in the middle, two laser
// cannons under it and two missile drums on its flanks. It patrols side to side firing on timers,
// climbs every ten seconds to sweep a fan of balls, and at 80 %, 50 % and 30 % HP it centres, charges
// both laser cannons and crawls toward the tank behind two five-second beams.
class BossGongChang : public BossBase {
  public:
    enum State { GongChangNormal = 0, GongChangScatter = 1, GongChangLaser = 2 };

    static constexpr float kSpeed = 250;
    static constexpr float kRadius = 100;
    // Past this far from an edge the boss stops moving sideways.
    static constexpr float kEdgeStop = 120;
    static constexpr float kScatterEvery = 10;
    static constexpr float kFanStart = 135;
    static constexpr float kFanTurn = 225;
    static constexpr float kFanStep = 7.5f;
    static constexpr float kFanEvery = 0.5f;
    static constexpr float kFanHold = 14;
    static constexpr float kLaserAttackTime = 8;
    static constexpr float kLaserCharge = 3;
    static constexpr float kLaserBeamTime = 5;
    static constexpr float kCannonLift = 30;

    static BossGongChang* create();
    BossGongChang(float threshold1, float threshold2, float threshold3, float threshold4)
        : laserThreshold1(threshold1),
          laserThreshold2(threshold2),
          laserThreshold3(threshold3),
          laserThreshold4(threshold4) {}
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    // A lethal hit also ends both cannons' beams, so none stays behind while the wreck drifts away.
    bool hurt(int amount) override;
    void brokenAll() override;

    void setState(State s);
    State getState() const { return state; }
    // The timed fire of normal patrol.
    void shoot(float dt, Vec2 tankPos);
    // One volley of the ball fan (scheduled every half second during a sweep).
    void scatterBall(float dt);

    virtual Vec2 getMainCannonOffset() { return MainCannonOffset; }
    virtual void setMainCannonOffset(Vec2 v) { MainCannonOffset = v; }
    virtual float getMainCannonShootInterval() { return MainCannonShootInterval; }
    virtual void setMainCannonShootInterval(float v) { MainCannonShootInterval = v; }
    virtual float getMainCannonShootLastTime() { return MainCannonShootLastTime; }
    virtual void setMainCannonShootLastTime(float v) { MainCannonShootLastTime = v; }
    virtual Vec2 getLeftLaserOffset() { return LeftLaserOffset; }
    virtual void setLeftLaserOffset(Vec2 v) { LeftLaserOffset = v; }
    virtual Vec2 getRightLaserOffset() { return RightLaserOffset; }
    virtual void setRightLaserOffset(Vec2 v) { RightLaserOffset = v; }
    virtual float getLaserShootInterval() { return LaserShootInterval; }
    virtual void setLaserShootInterval(float v) { LaserShootInterval = v; }
    virtual float getLaserShootLastTime() { return LaserShootLastTime; }
    virtual void setLaserShootLastTime(float v) { LaserShootLastTime = v; }
    virtual float getLeftLauncherLaunchInterval() { return LeftLauncherLaunchInterval; }
    virtual void setLeftLauncherLaunchInterval(float v) { LeftLauncherLaunchInterval = v; }
    virtual float getLeftLauncherLaunchLastTime() { return LeftLauncherLaunchLastTime; }
    virtual void setLeftLauncherLaunchLastTime(float v) { LeftLauncherLaunchLastTime = v; }
    virtual Vec2 getLeftLauncherOffset() { return LeftLauncherOffset; }
    virtual void setLeftLauncherOffset(Vec2 v) { LeftLauncherOffset = v; }
    virtual float getRightLauncherLaunchInterval() { return RightLauncherLaunchInterval; }
    virtual void setRightLauncherLaunchInterval(float v) { RightLauncherLaunchInterval = v; }
    virtual float getRightLauncherLaunchLastTime() { return RightLauncherLaunchLastTime; }
    virtual void setRightLauncherLaunchLastTime(float v) { RightLauncherLaunchLastTime = v; }
    virtual Vec2 getRightLauncherOffset() { return RightLauncherOffset; }
    virtual void setRightLauncherOffset(Vec2 v) { RightLauncherOffset = v; }
    virtual float getLaserWaitTime() { return LaserWaitTime; }
    virtual void setLaserWaitTime(float v) { LaserWaitTime = v; }
    virtual float getLaserTime() { return LaserTime; }
    virtual void setLaserTime(float v) { LaserTime = v; }
    virtual float getScatterWaitTime() { return ScatterWaitTime; }
    virtual void setScatterWaitTime(float v) { ScatterWaitTime = v; }
    virtual float getScatterAngle() { return ScatterAngle; }
    virtual void setScatterAngle(float v) { ScatterAngle = v; }
    virtual bool getIsTurn() { return IsTurn; }
    virtual void setIsTurn(bool v) { IsTurn = v; }
    virtual bool getIsScatterBlood() { return IsScatterBlood; }
    virtual void setIsScatterBlood(bool v) { IsScatterBlood = v; }
    virtual bool getIsLaser() { return IsLaser; }
    virtual void setIsLaser(bool v) { IsLaser = v; }

    State state = GongChangNormal;
    eng::Sprite* gearSprite1 = nullptr;
    eng::Sprite* gearSprite2 = nullptr;
    eng::Sprite* gearSprite3 = nullptr;
    eng::Sprite* gearSprite4 = nullptr;
    eng::Sprite* leftLauncherDirt = nullptr;
    eng::Sprite* rightLauncherDirt = nullptr;
    eng::Sprite* leftCannonDirt = nullptr;
    eng::Sprite* rightCannonDirt = nullptr;
    BossComMainCannon* mainCannon = nullptr;
    Vec2 MainCannonOffset{0, 38.75f};
    float MainCannonShootInterval = 1.5f;
    float MainCannonShootLastTime = 1.5f;
    BossComMinorCannon* leftMinorCannon = nullptr;
    Vec2 LeftLaserOffset{-100, -130};
    BossComMinorCannon* rightMinorCannon = nullptr;
    Vec2 RightLaserOffset{100, -130};
    float LaserShootInterval = 8;
    float LaserShootLastTime = 0;
    BossComTrackerLauncher* leftTrackerLauncher = nullptr;
    float LeftLauncherLaunchInterval = 5;
    float LeftLauncherLaunchLastTime = 0;
    Vec2 LeftLauncherOffset{-205, 37};
    BossComTrackerLauncher* rightTrackerLauncher = nullptr;
    float RightLauncherLaunchInterval = 5;
    float RightLauncherLaunchLastTime = 0;
    Vec2 RightLauncherOffset{205, 37};
    float LaserWaitTime = 1.0f;
    float LaserTime = 0;
    float ScatterWaitTime = kScatterEvery;
    float ScatterAngle = kFanStart;
    bool IsTurn = false;
    bool IsScatterBlood = false;
    bool IsLaser = false;
    float laserThreshold1;
    float laserThreshold2;
    float laserThreshold3;
    float laserThreshold4;

  private:
    BossComMinorCannon* makeCannon(const char* key, const char* image, Vec2 offset);
    BossComTrackerLauncher* makeLauncher(const char* key, bool right, Vec2 offset);
    void logHp();
    void showDamage();
    void turnGears();
    // The two cannons and the two drums (the main cannon turns on its own only in patrol).
    void updateSideParts(float dt, float arg, Vec2 tankPos);
    bool anyMinorCannonAlive() const;
    // The HP thresholds of the laser attack.
    void checkLaserTrigger();
    void startLaserAttack();
    void laserFrame(float dt, float arg, Vec2 tankPos);
    void fireLasers(float dt, Vec2 tankPos);
    void checkScatterTrigger();
    // A single beam from one cannon after a short charge.
    void chargeAndShoot(BossComMinorCannon* cannon, float dt, Vec2 tankPos);
    // Takes both cannons' beams off the field.
    void endLasers();
};
