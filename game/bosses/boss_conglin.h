#pragma once
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_main_cannon.h"
#include "game/bosses/boss_com_tracker_launcher.h"

// The jungle region's twin-rotor gunship: a chin cannon that follows the tank, two guns firing spread
// pairs every second, two rocket pods sending missiles to the bottom corners every three seconds, and
// two mortars that throw bombs when its HP falls under 60 % and under 30 %.
class BossConglin : public BossBase {
  public:
    static constexpr float kSpeed = 100;
    static constexpr float kRadius = 90;
    static constexpr float kMainCannonEvery = 2;
    static constexpr float kMinorCannonEvery = 1;
    static constexpr float kBigCannonEvery = 3;
    // A throw phase lasts this long.
    static constexpr float kThrowTime = 3.2f;

    static BossConglin* create();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    void brokenAll() override;

    // The scheduled shots; each fires only in normal play while the boss is alive.
    void mainCannonShoot(float dt);
    void minorCannonShoot(float dt);
    void bigCannonShoot(float dt);

    // Its own roaming directions, kept apart from the base's.
    int getXDir() override { return XDir; }
    void setXDir(int v) override { XDir = v; }
    int getYDir() override { return YDir; }
    void setYDir(int v) override { YDir = v; }

    virtual Vec2 getMainCannonOffset() { return MainCannonOffset; }
    virtual void setMainCannonOffset(Vec2 v) { MainCannonOffset = v; }
    virtual Vec2 getLeftMinorCannonOffset() { return LeftMinorCannonOffset; }
    virtual void setLeftMinorCannonOffset(Vec2 v) { LeftMinorCannonOffset = v; }
    virtual Vec2 getRightMinorCannonOffset() { return RightMinorCannonOffset; }
    virtual void setRightMinorCannonOffset(Vec2 v) { RightMinorCannonOffset = v; }
    virtual Vec2 getLeftLauncherOffset() { return LeftLauncherOffset; }
    virtual void setLeftLauncherOffset(Vec2 v) { LeftLauncherOffset = v; }
    virtual Vec2 getRightLauncherOffset() { return RightLauncherOffset; }
    virtual void setRightLauncherOffset(Vec2 v) { RightLauncherOffset = v; }
    virtual Vec2 getLeftBigCannonInterval() { return LeftBigCannonInterval; }
    virtual void setLeftBigCannonInterval(Vec2 v) { LeftBigCannonInterval = v; }
    virtual Vec2 getRightBigCannonInterval() { return RightBigCannonInterval; }
    virtual void setRightBigCannonInterval(Vec2 v) { RightBigCannonInterval = v; }
    virtual float getThrowShootTime() { return ThrowShootTime; }
    virtual void setThrowShootTime(float v) { ThrowShootTime = v; }

    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    eng::Sprite* dirtSprite3 = nullptr;
    eng::Sprite* propeller1 = nullptr;
    eng::Sprite* propeller2 = nullptr;
    BossComMainCannon* mainCannon = nullptr;
    Vec2 MainCannonOffset{1, -48};
    BossComMainCannon* leftGun = nullptr;
    Vec2 LeftMinorCannonOffset{-48, -95};
    BossComMainCannon* rightGun = nullptr;
    Vec2 RightMinorCannonOffset{51, -95};
    BossComTrackerLauncher* leftLauncher = nullptr;
    Vec2 LeftLauncherOffset{-100, -55};
    BossComTrackerLauncher* rightLauncher = nullptr;
    Vec2 RightLauncherOffset{100, -55};
    BossComTrackerLauncher* leftRocket = nullptr;
    Vec2 LeftBigCannonInterval{-100, 32};
    BossComTrackerLauncher* rightRocket = nullptr;
    Vec2 RightBigCannonInterval{100, 32};
    int XDir = 0;
    int YDir = 0;
    bool firstThrowDone = false;
    bool secondThrowDone = false;
    float ThrowShootTime = 0;

  private:
    BossComMainCannon* makeCannon(const char* key, const char* image, bool flip, int depth, Vec2 offset,
                                  Vec2 muzzleOffset);
    BossComTrackerLauncher* makeLauncher(const char* key, const char* image, bool flip, int depth,
                                         Vec2 offset, Vec2 muzzleOffset);
    // Only in normal play, and only while the boss stands.
    bool canShoot() const;
    // One frame of a throw phase: both mortars throw while the shared clock runs.
    void throwPhase(float dt, bool& done);
};
