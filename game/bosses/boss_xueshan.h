#pragma once
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_gun.h"
#include "game/bosses/boss_com_laser.h"
#include "game/bosses/boss_com_scatter_gun.h"
#include "game/bosses/boss_com_tracker_launcher.h"

// The snow mountain's ice fortress: it glides to a random point of the upper field every 1.5 s, fires
// paired columns every 2 s, fans every 10 s, an aimed main-gun burst every 6 s and drops a row of
// twelve missiles with one wide gap every 8 s. Each time its HP falls under the next tenth it stops
// and both laser emitters charge and fire at the tank.
class BossXueShan : public BossBase {
  public:
    enum State { XueShanNormal = 0, XueShanMainGun = 1, XueShanLaser = 2 };

    static constexpr float kSpeed = 500;
    static constexpr float kRadius = 70;
    static constexpr float kMoveEvery = 1.5f;
    static constexpr float kNormalShootEvery = 2;
    static constexpr float kMainGunEvery = 6;
    static constexpr float kTrackerEvery = 8;
    static constexpr float kScatterEvery = 10;
    // The lowest a glide goes.
    static constexpr float kGlideFloor = 500;
    static constexpr int kThresholds = 9;

    static BossXueShan* create();
    BossXueShan();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    // A lethal hit also takes the emitters' beams off the field.
    bool hurt(int amount) override;
    void brokenAll() override;

    void setState(State s);
    State getState() const { return state; }

    // The scheduled operations; each acts only in normal play while the boss fights and may move.
    void randomMove(float dt);
    void normalShoot(float dt);
    void mainGunShoot(float dt);
    void trackerShoot(float dt);
    void scatterShoot(float dt);

    virtual Vec2 getCenterMainGunOffset() { return CenterMainGunOffset; }
    virtual void setCenterMainGunOffset(Vec2 v) { CenterMainGunOffset = v; }
    virtual Vec2 getLeftMinorLaserOffset() { return LeftMinorLaserOffset; }
    virtual void setLeftMinorLaserOffset(Vec2 v) { LeftMinorLaserOffset = v; }
    virtual Vec2 getRightMinorLaserOffset() { return RightMinorLaserOffset; }
    virtual void setRightMinorLaserOffset(Vec2 v) { RightMinorLaserOffset = v; }
    virtual Vec2 getLeftMinorGunOffset() { return LeftMinorGunOffset; }
    virtual void setLeftMinorGunOffset(Vec2 v) { LeftMinorGunOffset = v; }
    virtual Vec2 getRightMinorGunOffset() { return RightMinorGunOffset; }
    virtual void setRightMinorGunOffset(Vec2 v) { RightMinorGunOffset = v; }
    virtual Vec2 getLeftTrackerLauncherOffset() { return LeftTrackerLauncherOffset; }
    virtual void setLeftTrackerLauncherOffset(Vec2 v) { LeftTrackerLauncherOffset = v; }
    virtual Vec2 getRightTrackerLauncherOffset() { return RightTrackerLauncherOffset; }
    virtual void setRightTrackerLauncherOffset(Vec2 v) { RightTrackerLauncherOffset = v; }

    State state = XueShanNormal;
    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    BossComGun* mainGun = nullptr;
    Vec2 CenterMainGunOffset{0, -149};
    BossComLaser* leftLaser = nullptr;
    Vec2 LeftMinorLaserOffset{-90, -80};
    BossComLaser* rightLaser = nullptr;
    Vec2 RightMinorLaserOffset{90, -80};
    BossComScatterGun* leftGun = nullptr;
    Vec2 LeftMinorGunOffset{-60, -105};
    BossComScatterGun* rightGun = nullptr;
    Vec2 RightMinorGunOffset{60, -105};
    BossComTrackerLauncher* leftLauncher = nullptr;
    Vec2 LeftTrackerLauncherOffset{-157.5f, 24};
    BossComTrackerLauncher* rightLauncher = nullptr;
    Vec2 RightTrackerLauncherOffset{157.5f, 24};
    float laserThresholds[kThresholds];
    float currentThreshold = 0.9f;

  private:
    // Normal play, alive, not yet dying, and free to move.
    bool canAct() const;
    // The next laser volley once HP falls under the current threshold.
    void checkLaserVolley(Vec2 tankPos);
    // One gun, half a second, then the other, in a random order.
    void pairOfGuns(void (*fire)(BossComScatterGun*));
};
