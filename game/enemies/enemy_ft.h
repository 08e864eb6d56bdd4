#pragma once
#include "game/enemies/enemy_base.h"

// The heavy bomber: each shot is a volley of three bombs on three frames that drift with the plane.
class EnemyFT : public EnemyBase {
  public:
    static constexpr int kVolley = 3;

    static EnemyFT* create();
    bool init() override;
    void update(float dt, float tankAngle, Vec2 tankPos) override;
    void shoot(float dt, Vec2 tankPos);

    virtual float getStarTime() { return starTime; }
    virtual void setStarTime(float v) { starTime = v; }
    virtual int getBombs() { return bombs; }
    virtual void setBombs(int v) { bombs = v; }
    virtual bool getHaveThrowBomb() { return haveThrowBomb; }
    virtual void setHaveThrowBomb(bool v) { haveThrowBomb = v; }
    virtual float getRandomTime() { return randomTime; }
    virtual void setRandomTime(float v) { randomTime = v; }

    float starTime = 0;
    // Bombs of the running volley still to drop.
    int bombs = 0;
    bool haveThrowBomb = false;
    float randomTime = 0;
};
