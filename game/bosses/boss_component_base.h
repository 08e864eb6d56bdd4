#pragma once
#include "engine/scene/sprite.h"
#include "game/core/obj_base.h"

// A destructible part of a boss (gun, cannon, launcher, emitter): a child node of the boss body, hit
// by the boss manager's pass, smoking and exploding once broken.
class BossComponentBase : public ObjBase {
  public:
    // Drawing depths of a part's own sprites: the wreck under the intact look, a second layer over
    // it, and the charge glow over everything.
    static constexpr int kBrokenDepth = 0;
    static constexpr int kNormalDepth = 1;
    static constexpr int kNormal2Depth = 3;
    static constexpr int kBeanDepth = 99;

    static BossComponentBase* create();
    bool init() override;

    // Flashes the whole boss and loses HP while hurtable; true exactly once, on the breaking hit.
    bool hurt(int amount) override;
    // The breaking explosions and the recurring smoke over the wreck.
    void die() override;
    Vec2 getFireOffset() override { return FireOffset; }
    void setFireOffset(Vec2 v) override { FireOffset = v; }

    virtual int getBossType() { return BossType; }
    virtual void setBossType(int v) { BossType = v; }
    virtual bool getCanBeHurt() { return CanBeHurt; }
    virtual void setCanBeHurt(bool v) { CanBeHurt = v; }
    virtual Vec2 getPosOffset() { return PosOffset; }
    virtual void setPosOffset(Vec2 v) { PosOffset = v; }
    virtual Vec2 getN2PosOffset() { return N2PosOffset; }
    virtual void setN2PosOffset(Vec2 v) { N2PosOffset = v; }
    using ObjBase::update;
    // One frame, called by the carrying boss; a broken part smokes.
    virtual void update(float dt, float tankAngle, Vec2 tankPos);
    virtual void setNormalSprite(const char* name);
    virtual void setNormalSprite(const char* name, bool flip);
    virtual void setNormal2Sprite(const char* name);
    void setBrokenSprite(const char* name);

    // The part's point on the screen (P) and its muzzle (M).
    Vec2 partPoint() const;
    Vec2 muzzle() { return partPoint() + getFireOffset(); }

    eng::Sprite* normalSprite = nullptr;
    eng::Sprite* brokenSprite = nullptr;
    eng::Sprite* normal2Sprite = nullptr;
    int BossType = 0;
    bool CanBeHurt = false;
    Vec2 FireOffset;
    Vec2 PosOffset;
    Vec2 N2PosOffset;

  protected:
    // Drops the intact look once the part is broken, leaving the wreck (and any second layer).
    void dropNormalSpriteIfBroken();
    // Puts a new sprite from a frame into a slot at a depth, replacing what was there.
    eng::Sprite* placeSprite(eng::Sprite*& slot, const char* name, int depth);
};
