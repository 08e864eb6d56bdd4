#pragma once
#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/obj_base.h"
#include "game/player_tables.h"

// The player's tank: drives along the bottom under the finger, turns its turret toward it and fires its
// weapons on their own timers at the levels of the weapon record (raised for a while by weapon boxes).
// One per game, a child of the game scene.
class Player : public PlaneBase {
  public:
    // Builds the tank on first use; null when the weapon record is missing.
    static Player* shared();
    // The tank of the running game, or null; never builds one.
    static Player* current() { return s_shared; }
    // Forgets the tank (leaving the screen does this too), so the next game builds a new one.
    static void resetShared();

    // Power mode is running (enemies, background and director read it).
    static bool isPowerKill;

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    using PlaneBase::hurt;
    bool hurt(float amount) override;
    // An integer hit counts the same as a float one.
    bool hurt(int amount) override { return hurt(float(amount)); }
    void die() override {}
    void shoot(float) {}

    // Levels, armour and the firing timers from the weapon record and the running boosts.
    void updateWeapon();

    void shootBall(float dt);
    void shootRocket(float dt);
    void shootLaser(float dt);
    void shootTrack(float dt);
    void shootCannon(float dt);

    void moveTanke(float dt);
    void updatePipe(float dt);
    void updateShootGlow(float dt);
    void updateTankeCircle(float dt);
    void updateLowHp(float dt);

    void initTanke();
    void initPipe();
    void clearPipe();
    void initShootGlow();
    void initTankeCircle();

    // The shield: no hit hurts for `seconds` (a new call replaces what was left).
    void changToSuper(float seconds);
    void updateSuper(float dt);

    eng::Sprite* body() const { return static_cast<eng::Sprite*>(sprite); }
    // Where the shots leave the turret.
    Vec2 muzzlePoint() const;
    // Weapon slot s of the current tank: its index in the weapon record.
    int weaponIndex(int slot) const { return 3 * tankId + slot; }

    int entering = 0;
    float weaponValue[kTankCount][kWeaponKinds][kWeaponLevels] = {};
    float weaponExtra[kTankCount][kWeaponKinds][kWeaponLevels] = {};
    int tankId = 0;
    int weaponKinds[9] = {};
    float lastDt = 0;
    eng::Sprite* aimMarker = nullptr;
    eng::Sprite* shootGlow = nullptr;
    Vec2 groundLightOffset;
    eng::Sprite* groundLight = nullptr;
    int weaponLevel[kWeaponKinds] = {};
    int boostLevel[kWeaponKinds] = {};
    float boostTimer[kWeaponKinds] = {};
    eng::Sprite* wheelBack = nullptr;
    eng::Sprite* wheels[2] = {};
    eng::Sprite* mainPipe = nullptr;
    eng::Sprite* rocketPods[3] = {};
    eng::Sprite* laserPipe = nullptr;
    eng::Sprite* trackPod = nullptr;
    eng::Sprite* sideParts[6] = {};
    eng::Sprite* bodyGlow = nullptr;
    eng::Sprite* shotGlow = nullptr;
    float tankAngle = 0;
    eng::Layer* superBombLayer = nullptr;
    eng::Sprite* shieldSprite = nullptr;
    bool invincible = false;
    float invincibleTimer = 0;
    float energy = 0;
    float maxEnergy = 0;
    float powerTime = 0;
    float streakTimer = 0;
    eng::Sprite* powerMask = nullptr;
    float entryTimer = 0;

    // The aim marker's spin, carried from tank to tank.
    static float markerSpin;

  private:
    // Starts the five firing timers: the laser after `laserInterval`, the homing missiles only when owned.
    void scheduleWeapons(float laserInterval);
    // The effective level of a kind, within the tables.
    int level(int kind) const;

    // Holds one reference from creation until the tank leaves the screen.
    static Player* s_shared;
    eng::RefPtr<eng::TouchListener> touch_;
};
