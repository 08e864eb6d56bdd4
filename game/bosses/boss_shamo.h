#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_com_gun.h"
#include "game/bosses/boss_com_laser.h"
#include "game/bosses/boss_com_sm_scatter_gun.h"
#include "game/bosses/boss_com_tracker_launcher.h"

class BulletEnemyLaser;

// The desert crawler: a wide body that patrols sideways. Its four guns fire paired balls at random
// downward angles every 4 s, its launchers two homing missiles every 2 s, one laser a V of beams
// every 5 s and both lasers fans of five every 30 s. Each time its HP falls under the next of five
// marks it rises to a firing point and the armoured centre gun fires four volleys of rays.
class BossShaMo : public BossBase {
  public:
    enum State { ShaMoNormal = 0, ShaMoScatter = 1, ShaMoLaserFan = 2 };

    static constexpr float kSpeed = 250;
    static constexpr float kRadius = 100;
    static constexpr float kShootEvery = 4;
    static constexpr float kShootNormalEvery = 5;
    static constexpr float kScatterLaserEvery = 30;
    static constexpr float kTrackerEvery = 2;
    // How long the scatter and laser-fan states hold the patrol, whatever their sequences do.
    static constexpr float kScatterHold = 6;
    static constexpr float kLaserFanHold = 4;
    static constexpr int kThresholds = 5;

    static BossShaMo* create();
    BossShaMo();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    // A lethal hit also takes the lasers' beams off the field.
    bool hurt(int amount) override;
    void brokenAll() override;

    void setState(State s) { state = s; }
    State getState() const { return state; }

    // Five beams at once from one laser, fanned 25 degrees apart around straight down.
    void scatterLeftWhile();
    void scatterRightWhile();

    // The scheduled operations; each acts only in normal play while the boss lives.
    void shoot(float dt);
    void shootTracker(float dt);
    void shootNormal(float dt);
    void scatterLaser(float dt);

    virtual Vec2 getScatterGunOffset() { return ScatterGunOffset; }
    virtual void setScatterGunOffset(Vec2 v) { ScatterGunOffset = v; }
    virtual Vec2 getLeftLaserOffset() { return LeftLaserOffset; }
    virtual void setLeftLaserOffset(Vec2 v) { LeftLaserOffset = v; }
    virtual Vec2 getRightLaserOffset() { return RightLaserOffset; }
    virtual void setRightLaserOffset(Vec2 v) { RightLaserOffset = v; }
    virtual Vec2 get_leftGun1Offset() { return _leftGun1Offset; }
    virtual void set_leftGun1Offset(Vec2 v) { _leftGun1Offset = v; }
    virtual Vec2 get_leftGun2Offset() { return _leftGun2Offset; }
    virtual void set_leftGun2Offset(Vec2 v) { _leftGun2Offset = v; }
    virtual Vec2 get_rightGun1Offset() { return _rightGun1Offset; }
    virtual void set_rightGun1Offset(Vec2 v) { _rightGun1Offset = v; }
    virtual Vec2 get_rightGun2Offset() { return _rightGun2Offset; }
    virtual void set_rightGun2Offset(Vec2 v) { _rightGun2Offset = v; }
    virtual Vec2 getLeftTrackerLauncherOffset() { return LeftTrackerLauncherOffset; }
    virtual void setLeftTrackerLauncherOffset(Vec2 v) { LeftTrackerLauncherOffset = v; }
    virtual Vec2 getRightTrackerLauncherOffset() { return RightTrackerLauncherOffset; }
    virtual void setRightTrackerLauncherOffset(Vec2 v) { RightTrackerLauncherOffset = v; }
    virtual Vec2 getDes() { return Des; }
    virtual void setDes(Vec2 v) { Des = v; }
    virtual float getScatterTime() { return ScatterTime; }
    virtual void setScatterTime(float v) { ScatterTime = v; }
    virtual float getLaserTime() { return LaserTime; }
    virtual void setLaserTime(float v) { LaserTime = v; }

    float scatterThresholds[kThresholds];
    float currentThreshold = 0.9f;
    State state = ShaMoNormal;
    eng::Sprite* lightLeft = nullptr;
    eng::Sprite* lightRight = nullptr;
    eng::Sprite* dirtSprite1 = nullptr;
    eng::Sprite* dirtSprite2 = nullptr;
    eng::Sprite* dirtSprite3 = nullptr;
    BossComSMScatterGun* scatterGun = nullptr;
    Vec2 ScatterGunOffset{0, 0};
    BossComLaser* leftLaser = nullptr;
    Vec2 LeftLaserOffset{-147, -98};
    BossComLaser* rightLaser = nullptr;
    Vec2 RightLaserOffset{147, -98};
    BossComGun* leftGun1 = nullptr;
    Vec2 _leftGun1Offset{-295, -61};
    BossComGun* leftGun2 = nullptr;
    Vec2 _leftGun2Offset{-230, -61};
    BossComGun* rightGun1 = nullptr;
    Vec2 _rightGun1Offset{295, -61};
    BossComGun* rightGun2 = nullptr;
    Vec2 _rightGun2Offset{230, -61};
    BossComTrackerLauncher* leftLauncher = nullptr;
    Vec2 LeftTrackerLauncherOffset{-83, 13};
    BossComTrackerLauncher* rightLauncher = nullptr;
    Vec2 RightTrackerLauncherOffset{83, 13};
    Vec2 Des;
    float ScatterTime = 0;
    float LaserTime = 0;
    // Fan beams each laser has let go of: they no longer follow it, but must not outlive it.
    std::vector<eng::WeakPtr<BulletEnemyLaser>> leftFan;
    std::vector<eng::WeakPtr<BulletEnemyLaser>> rightFan;

  private:
    bool canAct() const;
    void showOverlays();
    // The rise to the firing point and the centre gun's four volleys, once HP falls under the mark.
    void checkScatterAttack(float dt);
    void runStateTimers(float dt);
    void patrol(float dt);
    // The five-beam fan of one laser, remembering each beam it lets go of.
    void fanFrom(BossComLaser* laser, std::vector<eng::WeakPtr<BulletEnemyLaser>>& fan);
    // Every beam of the lasers, held or let go, is parked off the field for the manager to remove.
    void dropAllBeams();
    // A broken laser keeps no charge glow and no fan beams.
    void silenceBrokenLasers();
    float lastDt = 0;
};
