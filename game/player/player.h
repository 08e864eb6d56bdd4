#pragma once
#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/core/obj_base.h"
#include "game/player/player_tables.h"

// The player's tank: drives along the bottom under the finger, turns its turret toward it and fires its
// weapons on their own timers at the levels of the weapon record (raised for a while by weapon boxes).
// One per game, a child of the game scene.
class Player : public PlaneBase {
  public:
    // Builds the current world's tank on first use (the world holds one reference until the tank leaves
    // the screen); null when the weapon record is missing.
    static Player* shared();
    // The tank of the running game, or null; never builds one.
    static Player* current();
    // Forgets the tank (leaving the screen does this too), so the next game builds a new one.
    static void resetShared();

    // Power mode is running (enemies, background and director read it).
    static bool isPowerKill;

    static constexpr float kShootBallInterval = 0.14f;
    static constexpr float kPowerShootInterval = 0.07f;
    static constexpr float kPowerTime = 20;
    static constexpr float kUnlimitedPowerTime = 10;
    static constexpr float kPowerBoostTime = 19.8f;
    static constexpr float kUnlimitedPowerBoostTime = 9;
    static constexpr int kSkillBallCount = 37;
    static constexpr int kSkillBoltCount = 61;
    static constexpr int kSkillLightTicks = 21;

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

    // --- super skills, fired by the HUD, which checks charges and the cooldown ---
    // Two scatter volleys half a second apart.
    void superBall();
    // Sixty-one harmless bolts from the centre and twenty-one damage ticks over two seconds.
    void superLight();
    // Heavy damage to everything, the shots cleared, the screen shaken and a mushroom cloud.
    void superBomb();
    // One volley: enemy shots cleared, 50 to everything, a fan of 37 balls.
    void _superBall(float dt);
    // One lightning tick: the time since the last tick, in hundredths, to everything.
    void _superLight(float dt);

    // Power mode: 20 s (10 s in unlimited mode) of shield, doubled top-level spread shot and a
    // racing field. Starts on a full gauge, and at every scene change in unlimited mode.
    void powerKill();
    // The running power mode's frame: light streaks and its countdown.
    void updatePowerKill(float dt);

    // The red and white flash that opens every skill.
    void flashScreen(const char* imageFile);
    // Removes every enemy shot; enemy beams are parked and their shooters told to stop.
    void clearAllBullet();
    void hurtAllEnemy(int amount);
    void hurtAllBoss(int amount);
    // Hides a timed picture and takes it off the screen.
    static void clearSprite(eng::Node* node);
    // Takes the bomb clouds off the screen, whichever node asks.
    void clearSuperBombLayer(eng::Node* node);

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
    // The clouds live on the background, so the tank does not own them.
    eng::WeakPtr<eng::Layer> superBombLayer;
    eng::Sprite* shieldSprite = nullptr;
    bool invincible = false;
    float invincibleTimer = 0;
    float energy = 0;
    float maxEnergy = 0;
    float powerTime = 0;
    float streakTimer = 0;
    eng::WeakPtr<eng::Sprite> powerMask;
    float entryTimer = 0;

    // The aim marker's spin, carried from tank to tank.
    static float markerSpin;

  private:
    // Where the skills' pictures go: the game scene, else whatever holds the tank.
    eng::Node* playField();
    // Power mode has run out.
    void endPowerKill();
    void startLightStreak();
    void showPowerBanner();
    // The spread shot's timer at the pace of the moment (quicker in power mode).
    void scheduleShootBall(float interval);

    // Starts the five firing timers: the laser after `laserInterval`, the homing missiles only when owned.
    void scheduleWeapons(float laserInterval);
    // The effective level of a kind, within the tables.
    int level(int kind) const;

    eng::RefPtr<eng::TouchListener> touch_;
    // Each skill use gets its own timer key, so a second use never cuts the first one short.
    int skillRuns_ = 0;
    // The bomb's shake of the game scene; a new bomb stops it first so the scene returns to its place.
    eng::WeakPtr<eng::Action> bombShake_;
};
