#pragma once
#include <string>

#include "engine/scene/sprite.h"
#include "game/core/obj_base.h"
#include "game/player/player_tables.h"

// The tank on the upgrade screen's platform: the selected tank with its weapons at their owned levels,
// firing into the air through UIBulletCon so the player sees what an upgrade changes.
class UIPlayer : public PlaneBase {
  public:
    static constexpr float kBallInterval = 0.14f;
    static constexpr float kRocketInterval = 0.9f;
    static constexpr float kLaserInterval = 3.0f;
    static constexpr float kTrackInterval = 1.0f;
    static constexpr float kTopTrackInterval = 0.5f;
    static constexpr float kCannonInterval = 0.5f;

    static UIPlayer* create();
    bool init() override;
    void update(float dt) override;

    // Re-reads the tank and its levels, rebuilds its pictures and restarts the firing timers.
    void updateWeapon();
    // The upgrade flash over the tank, once.
    void showUpEffect();

    void shootBall(float dt);
    void shootRocket(float dt);
    void shootLaser(float dt);
    void shootTrack(float dt);
    void shootCannon(float dt);

    // The homing missiles' interval at the current level; 0 when they do not fire.
    float trackInterval() const;
    eng::Sprite* body() const { return static_cast<eng::Sprite*>(sprite); }
    // Where the body stands on the screen.
    Vec2 worldBody() const;

    bool m_PreviewPaused = false;
    int tankId = 0;
    int weaponKinds[9] = {};
    int weaponLevel[kWeaponKinds] = {};
    float weaponValue[kTankCount][kWeaponKinds][kWeaponLevels] = {};
    float weaponExtra[kTankCount][kWeaponKinds][kWeaponLevels] = {};
    float tankAngle = 0;
    eng::Sprite* shootGlow = nullptr;
    // Shots fired per weapon kind since creation (what the preview really released).
    int shotsFired[kWeaponKinds] = {};

  private:
    void readLevels();
    void initTanke();
    void initPipe();
    void initShootGlow();
    void scheduleWeapons();
    Vec2 muzzleWorld() const;
};
