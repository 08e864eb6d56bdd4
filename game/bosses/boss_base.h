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
    static constexpr float kBeltScrollSpeed = 2500;
    // The warning picture and band show over everything the boss carries.
    static constexpr int kWarningDepth = 99;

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
    // Makes a part this boss's: its HP, a child at a depth placed at an offset (also its PosOffset),
    // in the hit list and told its boss type. The muzzle and the looks stay the caller's.
    void mount(BossComponentBase* part, float hp, int depth, Vec2 offset);
    // This boss's table value under a part name ("Self" is its own HP); 0 when the table lacks the
    // boss. Reads `type`, so a boss sets it before building its parts.
    float hpOf(const char* name) const;
    // The tank's position now, or the one of the last frame once the tank is gone.
    Vec2 tankNow() const;
    // A hidden sprite of a frame (a damage overlay), a child at a depth.
    eng::Sprite* addOverlay(const char* frame, bool flipped, int depth);
    static eng::Size screen();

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
    // The tank position the manager passed with the last update.
    Vec2 lastTankPos;
    std::vector<eng::RefPtr<BossComponentBase>> parts;
    // Set once the death sequence has started, so a second lethal hit in the same frame cannot
    // restart it.
    bool deathStarted = false;

  private:
    void removeWarning();
};
