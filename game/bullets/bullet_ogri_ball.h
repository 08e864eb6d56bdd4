#pragma once
#include "game/bullets/bullet_base.h"

// A small ball of a cluster. It lives on its cluster's node and moves with it; the collision pass
// tests it where it shows on screen.
class BulletOgriBall : public BulletBase {
  public:
    static BulletOgriBall* create(int owner);
    bool init() override;
    bool hurt(int) override { return true; }
    // Bursts where it shows and leaves its cluster's ring; outside a cluster nothing happens.
    void die() override;
    void update(float, float, Vec2) override {}

    virtual int getNumber() { return number; }
    virtual void setNumber(int v) { number = v; }
    virtual Vec2 getOffset() { return offset; }
    virtual void setOffset(Vec2 v) { offset = v; }
    virtual bool getIsGrounbExplode() { return isGrounbExplode; }
    virtual void setIsGrounbExplode(bool v) { isGrounbExplode = v; }

    // Ring tag: balls that drop off together share it.
    int number = 0;
    // Place inside the cluster once it has opened.
    Vec2 offset;
    bool isGrounbExplode = false;
};
