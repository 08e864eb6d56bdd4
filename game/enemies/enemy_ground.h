#pragma once
#include <vector>

#include "game/enemies/enemy_base.h"

// What the two ground vehicles share: turning wheels and a launcher that lobs a missile at a fixed
// ground point from a muzzle offset mirrored by the driving direction.
class EnemyGround : public EnemyBase {
  public:
    static constexpr float kLaunchDelay = 0.25f;
    static constexpr float kMissileSpeed = 300;

    // The muzzle stands in for the fire offset.
    Vec2 getFireOffset() override { return muzzleOffset; }
    void setFireOffset(Vec2 v) override { muzzleOffset = v; }

    virtual int getXDir() { return xDir; }
    virtual void setXDir(int v) { xDir = v; }
    virtual Vec2 getFixedPos() { return fixedPos; }
    virtual void setFixedPos(Vec2 v) { fixedPos = v; }

    int xDir = 0;
    Vec2 fixedPos;
    Vec2 muzzleOffset;

  protected:
    // A wheel on `holder`; it starts turning once the driving direction is known.
    void addWheel(eng::Node* holder, const char* frame, Vec2 at, int depth);
    // Turns the wheels the way the vehicle drives (first frame of motion).
    void startWheels();
    // The shared shot after the gate: a missile toward `aim`.
    void launch(Vec2 aim, float missileTurnRate);
    // Whether it is between the screen edges (inclusive), where it may fire.
    bool onScreen() const;

    std::vector<eng::Node*> wheels;
    bool wheelsTurning = false;
};
