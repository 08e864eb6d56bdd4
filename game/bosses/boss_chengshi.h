#pragma once
#include "engine/skeleton/skeleton_node.h"
#include "game/bosses/boss_base.h"

class BulletBase;

enum StateChengShi { ChengShiShoot = 0, ChengShiJump = 1, ChengShiWalk = 2, ChengShiWalkBack = 3 };

// The city region's giant: a skeletal figure with no parts that walks in from the right and fights on
// the ground. Its hit zones are the skeleton's bounding boxes, which it tests the tank's shots against
// itself. It picks at random among a shot, a jump that rains bombs or thrown balls, a walk forward and a
// walk back, and the tank cannot drive past its front.
class BossChengShi : public BossBase {
  public:
    static constexpr const char* kSkeletonFile = "game/boss_pingyuan_animation.json";
    static constexpr const char* kAtlasFile = "game/boss_pingyuan_animation.atlas";
    static constexpr float kSpeed = 7;
    static constexpr int kSkeletonDepth = 50;
    // How long each state lasts, by state.
    static constexpr float kStateTime[4] = {0.4f, 1.4f, 4.3f, 2.4f};
    static constexpr float kWalkDistance = 200;
    static constexpr float kWalkMoveTime = 1.9f;
    // The shot leaves the gun's muzzle, in the boss's frame.
    static constexpr Vec2 kMuzzle{-230, 260};
    // The boss stays this long after its death before it goes.
    static constexpr float kRemoveAfter = 1;

    static BossChengShi* create();
    bool init() override;

    using BossBase::update;
    void update(float dt, float arg, Vec2 tankPos) override;
    // The tank's shots against the skeleton's boxes; only while alive.
    void hit(float dt);
    // Re-draws a state the schedule does not allow yet.
    void checkState();
    void shootBall();
    void shootSkyRocket();
    void _shootBall(float dt);
    void _shootSkyRocket(float dt);

    using BossBase::hurt;
    // Hurts by the whole part of `amount`; on the kill the figure freezes where it stands.
    virtual bool hurt(float amount);

    virtual float getGunHp() { return GunHp; }
    virtual void setGunHp(float v) { GunHp = v; }
    virtual bool getIsGunAlive() { return IsGunAlive; }
    virtual void setIsGunAlive(bool v) { IsGunAlive = v; }
    virtual float getHeadHp() { return HeadHp; }
    virtual void setHeadHp(float v) { HeadHp = v; }
    virtual bool getIsBodyAlive() { return IsBodyAlive; }
    virtual void setIsBodyAlive(bool v) { IsBodyAlive = v; }
    int getXDir() override { return XDir; }
    void setXDir(int v) override { XDir = v; }
    int getYDir() override { return YDir; }
    void setYDir(int v) override { YDir = v; }

    void setState(StateChengShi s) { State = s; }
    StateChengShi getState() const { return State; }

    float GunHp = 0;
    bool IsGunAlive = false;
    float HeadHp = 0;
    bool IsBodyAlive = false;
    StateChengShi State = ChengShiShoot;
    int XDir = 1;
    int YDir = 0;
    float rightEdge = 0;
    bool walkedForward = false;
    float stateTime = 0;
    float walkTimer = 0;
    float jumpTimer = 0;
    // The figure; null once the boss is dead (the node itself stays on the boss).
    eng::SkeletonNode* skeleton = nullptr;
    float removeTimer = 0;

  private:
    // The warning band, and at its end the placement and the walk in.
    void warningPhase(float dt);
    void enterPhase(float dt);
    void runState(float dt);
    void startState();
    // Keeps the tank's body behind the boss's front.
    void blockTank();
    // Where the tank's Player node stands (its body moves inside it).
    Vec2 playerNodePos() const;
    void startWalk(const char* animation, float dx, bool forward);
    // One projectile against the boxes; false when it killed the boss and the test must end.
    bool hitByBeam(BulletBase* laser, float dt, float top);
    bool hitByShot(BulletBase* shot);
    // The zone HP a box name stands for, or null for a plain body box.
    float* zoneHp(const std::string& box);
    // Ten explosions scattered around a point.
    static void zoneExplosions(Vec2 at);
};
