#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "game/bosses/boss_component_base.h"
#include "game/core/obj_base.h"
#include "game/core/world.h"

// What every stage boss shares: the warning above the screen, the move into place, the red flash on
// hits, and the death explosions. The boss classes add their own movement and attacks.
class BossBase : public ObjBase {
  public:
    static constexpr float kWaitTime = 5;
    static constexpr float kEnterTime = 5;
    // Width and height of the warning band's window onto its repeating texture.
    static constexpr int kBeltWidth = 1366;
    static constexpr int kBeltHeight = 128;

    bool init() override;
    // Flashes and loses HP while hurtable; true only for the first lethal hit.
    bool hurt(int amount) override;
    // One burst of ten explosions; the first makes the boss not alive and tells the game it is won.
    void die() override;

    virtual Vec2 getStarPos() { return StarPos; }
    virtual void setStarPos(Vec2 v) { StarPos = v; }
    virtual float getEnterTime() { return EnterTime; }
    virtual void setEnterTime(float v) { EnterTime = v; }
    virtual float getWaitTime() { return WaitTime; }
    virtual void setWaitTime(float v) { WaitTime = v; }
    virtual bool getCanMoveNormal() { return CanMoveNormal; }
    virtual void setCanMoveNormal(bool v) { CanMoveNormal = v; }
    virtual bool getCanBeHurt() { return CanBeHurt; }
    virtual void setCanBeHurt(bool v) { CanBeHurt = v; }
    virtual int getXDir() { return XDir; }
    virtual void setXDir(int v) { XDir = v; }
    virtual int getYDir() { return YDir; }
    virtual void setYDir(int v) { YDir = v; }
    // Breaks every part at once when the death sequence starts; nothing in the base.
    virtual void brokenAll() {}
    using ObjBase::update;
    // The warning and entry phases; every boss class calls it first.
    virtual void update(float dt, float tankAngle, Vec2 tankPos);

    // Appends a part to the hit list (the boss node keeps it as a child separately).
    void addPart(BossComponentBase* part) { parts.emplace_back(part); }

    // The band's scroll, shared by every boss of a game (its world's).
    static WorldField<float, &GameWorld::beltScroll> beltScroll;

    eng::Sprite* warningSprite = nullptr;
    eng::Sprite* warningBelt = nullptr;
    float warningSoundTimer = 0;
    Vec2 StarPos;
    float EnterTime = 0;
    float WaitTime = 0;
    bool CanMoveNormal = false;
    bool CanBeHurt = false;
    int XDir = 0;
    int YDir = 0;
    std::vector<eng::RefPtr<BossComponentBase>> parts;
    // Set once the death sequence has started, so a second lethal hit in the same frame cannot
    // restart it.
    bool deathStarted = false;

  private:
    void removeWarning();
};
