#pragma once
#include <vector>

#include "engine/action/interval_action.h"
#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_gun.h"
#include "game/bosses/boss_com_tracker_launcher.h"

enum StatePingYuan { PingYuanRoaming = 0, PingYuanSweeping = 1, PingYuanHighSpeed = 2 };

// The plain region's rotor gunship: three guns under its belly and a missile rack on its side. It
// roams the upper field, fires on a one-second beat, launches missiles, drops bomb columns, fires aimed
// lines every ten seconds and sweeps the screen when its HP first falls under 75 % and 50 %.
class BossPingYuan : public BossBase {
  public:
    static constexpr float kSpeed = 150;
    static constexpr float kSweepY = 500;

    static BossPingYuan* create();
    BossPingYuan(float threshold1, float threshold2, float threshold3)
        : sweepThreshold1(threshold1), sweepThreshold2(threshold2), sweepThreshold3(threshold3) {}
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    void brokenAll() override;

    void setState(StatePingYuan s);
    StatePingYuan getState() const { return State; }
    // The one-second beat of normal fire.
    void shoot(float dt, Vec2 tankPos);
    // Each standing gun fires an aimed line of three along its stored heading.
    void fireThree();
    // Aims the three guns at the tank.
    void updateCorssInfo();
    // Sends the rack's missiles at the tank.
    void launchTracker();
    // The scripted run across the screen at the sweep height, firing at both ends.
    void startSweep();

    virtual Vec2 getPropeller1Offset() { return Propeller1Offset; }
    virtual void setPropeller1Offset(Vec2 v) { Propeller1Offset = v; }
    virtual Vec2 getPropeller2Offset() { return Propeller2Offset; }
    virtual void setPropeller2Offset(Vec2 v) { Propeller2Offset = v; }
    virtual Vec2 getDes() { return Des; }
    virtual void setDes(Vec2 v) { Des = v; }
    virtual Vec2 getLeftGunOffset() { return LeftGunOffset; }
    virtual void setLeftGunOffset(Vec2 v) { LeftGunOffset = v; }
    virtual Vec2 getCenterGunOffset() { return CenterGunOffset; }
    virtual void setCenterGunOffset(Vec2 v) { CenterGunOffset = v; }
    virtual Vec2 getRightGunOffset() { return RightGunOffset; }
    virtual void setRightGunOffset(Vec2 v) { RightGunOffset = v; }
    virtual Vec2 getTrackerLauncherOffset() { return TrackerLauncherOffset; }
    virtual void setTrackerLauncherOffset(Vec2 v) { TrackerLauncherOffset = v; }
    virtual float getLaunchTrackerTime() { return LaunchTrackerTime; }
    virtual void setLaunchTrackerTime(float v) { LaunchTrackerTime = v; }
    virtual float getGunShootInterval() { return GunShootInterval; }
    virtual void setGunShootInterval(float v) { GunShootInterval = v; }
    virtual float getGunShootLastTime() { return GunShootLastTime; }
    virtual void setGunShootLastTime(float v) { GunShootLastTime = v; }
    virtual float getChangDirTime() { return ChangDirTime; }
    virtual void setChangDirTime(float v) { ChangDirTime = v; }
    virtual float getHighSpeedWaitTime() { return HighSpeedWaitTime; }
    virtual void setHighSpeedWaitTime(float v) { HighSpeedWaitTime = v; }
    virtual bool getIsHighSpeed() { return IsHighSpeed; }
    virtual void setIsHighSpeed(bool v) { IsHighSpeed = v; }
    virtual float getBoomTime() { return BoomTime; }
    virtual void setBoomTime(float v) { BoomTime = v; }
    virtual int getBombs() { return Bombs; }
    virtual void setBombs(int v) { Bombs = v; }
    virtual Vec2 getBoomOffset() { return BoomOffset; }
    virtual void setBoomOffset(Vec2 v) { BoomOffset = v; }
    virtual float getShoot_angleLeft() { return Shoot_angleLeft; }
    virtual void setShoot_angleLeft(float v) { Shoot_angleLeft = v; }
    virtual float getShoot_angleCenter() { return Shoot_angleCenter; }
    virtual void setShoot_angleCenter(float v) { Shoot_angleCenter = v; }
    virtual float getShoot_angleRight() { return Shoot_angleRight; }
    virtual void setShoot_angleRight(float v) { Shoot_angleRight = v; }

    // The three guns left to right.
    BossComGun* gun(int i) const { return i == 0 ? leftGun : i == 1 ? centerGun : rightGun; }

    StatePingYuan State = PingYuanRoaming;
    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    eng::Sprite* dirtSprite3 = nullptr;
    Vec2 Propeller1Offset{-140, 50};
    eng::Sprite* propeller1 = nullptr;
    Vec2 Propeller2Offset{215, 115};
    eng::Sprite* propeller2 = nullptr;
    Vec2 Des;
    std::vector<eng::RefPtr<eng::SpriteFrame>> rotorFrames;
    BossComGun* leftGun = nullptr;
    Vec2 LeftGunOffset{-227, -105};
    BossComGun* centerGun = nullptr;
    Vec2 CenterGunOffset{-118, -105};
    BossComGun* rightGun = nullptr;
    Vec2 RightGunOffset{-20, -105};
    BossComTrackerLauncher* trackerLauncher = nullptr;
    Vec2 TrackerLauncherOffset{215, 0};
    float LaunchTrackerTime = 5;
    float GunShootInterval = 1;
    float GunShootLastTime = 0;
    float ChangDirTime = 2;
    float HighSpeedWaitTime = 10;
    bool IsHighSpeed = false;
    float BoomTime = 4;
    int Bombs = 0;
    Vec2 BoomOffset{160, -70};
    float Shoot_angleLeft = 0;
    float Shoot_angleCenter = 0;
    float Shoot_angleRight = 0;
    float sweepThreshold1;
    float sweepThreshold2;
    float sweepThreshold3;

  private:
    BossComGun* makeGun(const char* name, float normalAngle, Vec2 offset);
    // The aimed heading stored for gun i.
    float& aimOf(int i);
    bool anyGunAlive() const;
    void roam(float dt, float arg, Vec2 tankPos);
    void highSpeed(Vec2 tankPos);
    void dropBomb(Vec2 tankPos);
    void changeDirection(float dt);
    // Turns a gun toward the tank; its heading.
    float aimGun(BossComGun* g, Vec2 tankPos);
    // The run to one side, the three aimed lines there.
    void appendLeg(std::vector<eng::IntervalAction*>& steps, float seconds, Vec2 to);
};
