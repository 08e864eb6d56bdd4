#pragma once
#include "engine/base/ref.h"
#include "game/core/obj_base.h"

// Supply-box kinds: the index of a box's frame on "game/dropbox.plist" and of its effect.
enum BoxKind {
    boxRocket = 0,       // rocket boost
    boxHoming = 1,       // homing-missile boost
    boxCannon = 2,       // cannon boost
    boxLightning = 3,    // one lightning charge
    boxShortShield = 4,  // 3 s shield
    boxSpread = 5,       // spread-shot boost
    boxLongShield = 6,   // 10 s shield
    boxBomb = 7,         // one bomb charge
    boxCoinChest = 8,    // 1000 coins
    boxLaser = 9,        // laser boost
    kBoxKindCount = 10,
};

// A supply box: it hangs under its carrier, or falls to the ground line and drifts left with the
// ground until the tank drives into it.
class Box : public ObjBase {
  public:
    static constexpr int kKinds = kBoxKindCount;
    static constexpr float kStartFallSpeed = 200;
    static constexpr float kGravity = 300;
    // Where it hangs below its carrier.
    static constexpr float kHangBelow = 50;

    // The frame of a kind on "game/dropbox.plist", or null outside 0 to 9.
    static const char* frameName(int kind);

    bool init() override;
    // One frame of movement.
    void step(float dt);

    virtual ObjBase* getTarget() { return target.get(); }
    virtual void setTarget(ObjBase* t) { target = t; }

    int kind = 0;
    float fallSpeed = kStartFallSpeed;
    // The carrier it rides; weak, so a carrier that goes first leaves the box free.
    eng::WeakPtr<ObjBase> target;
};
