#pragma once
#include "engine/base/ref.h"
#include "game/core/obj_base.h"

// Every projectile of a stage, the tank's and the enemies'. The projectile manager creates, lists and
// removes them; the frame pass calls update().
class BulletBase : public ObjBase {
  public:
    bool init() override;

    // The base rule: HP drops by the amount; true (and spent) once it is gone.
    bool hurt(int amount) override;

    using ObjBase::update;
    // One frame of motion and timing. tankAngle and tankPos are the tank's firing angle and body position.
    virtual void update(float dt, float tankAngle, Vec2 tankPos);
    virtual void show();
    virtual void hide();
    virtual ObjBase* getTarget() { return target.get(); }
    virtual void setTarget(ObjBase* t) { target = t; }

    // What a homing shot chases, or the shooter of an enemy beam. Weak, so a target that goes without
    // being cleared reads as none.
    eng::WeakPtr<ObjBase> target;

  protected:
    // The creation pattern of every projectile class: the owner is known before the class sets itself up.
    template <class T>
    static T* createOwned(int owner) {
        T* b = new T();
        b->owner = owner;
        if (!b->init()) {
            delete b;
            return nullptr;
        }
        b->autorelease();
        return b;
    }
};
