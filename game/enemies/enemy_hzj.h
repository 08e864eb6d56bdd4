#pragma once
#include "game/enemies/enemy_base.h"

// The level bomber: drops bombs straight down at a fixed pace.
class EnemyHZJ : public EnemyBase {
  public:
    static constexpr float kPause = 0.75f;

    static EnemyHZJ* create();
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
    int bombs = 0;
    bool haveThrowBomb = false;
    float randomTime = 0;

  protected:
    // Sets up the body of a bomber kind.
    bool initBomber(int kindType, const char* frame);
    // The fixed pause between bombs and whether they split on the ground.
    float pause = kPause;
    bool armedBombs = false;
};

// The cluster bomber: its bombs split into two balls on the ground, at a slower pace.
class EnemyPHZJ : public EnemyHZJ {
  public:
    static constexpr float kPause = 1.25f;

    static EnemyPHZJ* create();
    bool init() override;
};
