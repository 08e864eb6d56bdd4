#pragma once
#include "engine/scene/node.h"
#include "game/core/game_random.h"
#include "game/core/object_types.h"

using eng::Vec2;

// Root of every game object.
class Base : public eng::Node {
  public:
    // Uniform in [lo, hi], both reachable, from the gameplay stream (GameRandom).
    static float RandomFloat(float lo, float hi);
};

// Shared state of every moving thing: tank, projectiles, enemies, bosses and their parts.
class ObjBase : public Base {
  public:
    bool init() override;

    virtual void reset() {}
    virtual bool hurt(int /*amount*/) { return false; }
    virtual void die() {}
    virtual void chufa() {}
    // Releases side objects that do not live under this node; called on removal.
    virtual void destory() {}

    virtual Vec2 getFireOffset() { return fireOffset; }
    virtual void setFireOffset(Vec2 v) { fireOffset = v; }
    virtual bool getIsLaserDie() { return isLaserDie; }
    virtual void setIsLaserDie(bool v) { isLaserDie = v; }
    virtual float getMoney() { return money; }
    virtual void setMoney(float v) { money = v; }
    virtual float getPower() { return power; }
    virtual void setPower(float v) { power = v; }
    virtual bool getIsAlive() { return isAlive; }
    virtual void setIsAlive(bool v) { isAlive = v; }
    virtual bool getIsBlood() { return isBlood; }
    virtual void setIsBlood(bool v) { isBlood = v; }
    virtual float getHP() { return HP; }
    virtual void setHP(float v) { HP = v; }
    virtual float getMaxHP() { return maxHP; }
    virtual void setMaxHP(float v) { maxHP = v; }
    virtual float getAngle() { return angle; }
    virtual void setAngle(float v) { angle = v; }
    virtual float getAccel() { return accel; }
    virtual void setAccel(float v) { accel = v; }
    virtual float getSpeed() { return speed; }
    virtual void setSpeed(float v) { speed = v; }
    virtual float getRadius() { return radius; }
    virtual void setRadius(float v) { radius = v; }
    virtual Vec2 getRadiusOffset() { return radiusOffset; }
    virtual void setRadiusOffset(Vec2 v) { radiusOffset = v; }
    virtual float getDamage() { return damage; }
    virtual void setDamage(float v) { damage = v; }
    virtual int getOwner() { return owner; }
    virtual void setOwner(int v) { owner = v; }
    virtual int getType() { return type; }
    virtual void setType(int v) { type = v; }
    virtual Vec2 getVector() { return vector; }
    virtual void setVector(Vec2 v) { vector = v; }

    // What the collision pass and the list walks read of every object first, together (see Node).
    int owner = 0;
    int type = 0;
    float radius = 0;
    bool isAlive = false;
    bool isBlood = false;
    // Where its manager last saw it in its list: a starting point for finding it again, never trusted.
    int listHint = -1;

    eng::Node* sprite = nullptr;  // body sprite, owned by the scene graph
    Vec2 fireOffset;
    bool isLaserDie = false;
    float money = 0;
    float power = 0;
    float HP = 0;
    float maxHP = 0;
    float angle = 0;
    float accel = 0;
    float speed = 0;
    Vec2 radiusOffset;
    float damage = 0;
    Vec2 vector;
};

// Asks for what the passes over the object lists read of an object (its count, its place, its kind and
// size) a few entries ahead: the objects lie scattered over the heap, and a list of thousands is walked
// faster when the next ones are on their way while this one is handled.
inline void prefetchObject(const ObjBase* o) {
    __builtin_prefetch(o);
    __builtin_prefetch(&o->position());
    __builtin_prefetch(&o->owner);
    __builtin_prefetch(&o->listHint);
}

// Things that fly or drive and can be shot down: the tank and the enemies.
class PlaneBase : public ObjBase {
  public:
    bool init() override;
    using ObjBase::hurt;
    // Flashes red, loses HP scaled by the difficulty; true when this hit destroyed it.
    virtual bool hurt(float amount);
};
