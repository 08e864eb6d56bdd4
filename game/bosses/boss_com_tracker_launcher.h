#pragma once
#include "game/bosses/boss_component_base.h"

// A missile rack: timed homing missiles while TrackerCount lasts (one side or both), corner shots,
// and thrown bombs.
class BossComTrackerLauncher : public BossComponentBase {
  public:
    static BossComTrackerLauncher* create();
    bool init() override;

    bool hurt(int amount) override;
    void setNormalSprite(const char* name) override;
    void setNormalSprite(const char* name, bool flip) override;
    void setNormal2Sprite(const char* name) override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    // The launcher keeps its own muzzle offset.
    Vec2 getFireOffset() override { return launcherOffset; }
    void setFireOffset(Vec2 v) override { launcherOffset = v; }

    // One missile toward Des every LauncherInterval while TrackerCount lasts.
    void shoot(float dt, Vec2 tankPos);
    // While BothShoot: a pair, one to each side, per count.
    void shootForBothDir(float dt, Vec2 tankPos);
    // Two missiles toward the bottom corner on the part's side.
    void trackshoot();
    // Two falling bombs, at most once a second.
    void throwshoot(float dt);

    virtual Vec2 getDes() { return Des; }
    virtual void setDes(Vec2 v) { Des = v; }
    virtual int getTrackerCount() { return TrackerCount; }
    virtual void setTrackerCount(int v) { TrackerCount = v; }
    virtual float getLauncherInterval() { return LauncherInterval; }
    virtual void setLauncherInterval(float v) { LauncherInterval = v; }
    virtual float getLauncherLastTime() { return LauncherLastTime; }
    virtual void setLauncherLastTime(float v) { LauncherLastTime = v; }
    virtual float getThrowShootTime() { return ThrowShootTime; }
    virtual void setThrowShootTime(float v) { ThrowShootTime = v; }
    virtual float getThrowCount() { return ThrowCount; }
    virtual void setThrowCount(float v) { ThrowCount = v; }
    virtual bool getDir() { return Dir; }
    virtual void setDir(bool v) { Dir = v; }
    virtual bool getBothShoot() { return BothShoot; }
    virtual void setBothShoot(bool v) { BothShoot = v; }

    // The bottom corner on the part's side of the boss.
    Vec2 sideCorner() const;

    Vec2 Des;
    Vec2 launcherOffset;
    int TrackerCount = 0;
    float LauncherInterval = 0.5f;
    float LauncherLastTime = 0.5f;
    float ThrowShootTime = 0;
    float ThrowCount = 3;
    bool Dir = false;
    bool BothShoot = false;
    bool autoFire = true;

  private:
    // A homing missile from the muzzle toward `des`.
    void launch(float heading, bool turning, Vec2 des, float delay, bool tracker35);
    // The part kicks back along x by `kick` and returns.
    void recoil(float kick);
};
