#pragma once
#include "game/bullets/bullet_cluster.h"

// The bouncing cluster: three rings of three balls that bounces off the screen edges, dropping a ring
// at each bounce, and bursts on the ground once its bounces are used up.
class BulletReboundBall : public BulletCluster {
  public:
    static constexpr int kRebounds = 3;

    static BulletReboundBall* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    void die() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;

    virtual int getXDir() { return xDir; }
    virtual void setXDir(int v) { xDir = v; }
    virtual int getYDir() { return yDir; }
    virtual void setYDir(int v) { yDir = v; }
    virtual int getReBoundTimes() { return reBoundTimes; }
    virtual void setReBoundTimes(int v) { reBoundTimes = v; }

    int xDir = 1;
    int yDir = 1;
    int reBoundTimes = 0;

  private:
    // The ring that drops when `left` bounces remain.
    void dropRing(int left);
};
