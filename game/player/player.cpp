/*
 * Builds the player's tank and runs its frame: shield, power mode and weapon boosts first, then
 * movement, turret, glows and the low-health blink. Touches only move the aim marker; moveTanke
 * and updatePipe read it on the next frame. updatePipe leaves the turret heading in tankAngle,
 * which muzzlePoint and the pods use, so it runs after the tank has moved and before the glow is
 * placed. updateWeapon rebuilds levels, armour, timers and pipes from the weapon record and the
 * running boosts.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>

#include "common/data_pool.h"
#include "data/player_weapon_data.h"
#include "engine/action/actions.h"
#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/background/game_bg_layer.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "game/core/world.h"
#include "ui/kit/qal_plist_loader.h"

bool Player::isPowerKill = false;
float Player::markerSpin = 0;

namespace {

// Closer than this (times the body scale) to the finger, the tank holds still.
constexpr float kDeadZone = 119.46666666666665f;
constexpr float kEdgeMargin = 100;

PlayerWeaponData* weaponRecord() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}

}  // namespace

Player* Player::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->tank) {
        Player* p = new Player();
        std::copy(std::begin(kWeaponKindOfSlot), std::end(kWeaponKindOfSlot), p->weaponKinds);
        // Stored before init so that a nested call to shared() during init finds this tank instead
        // of building a second one. A failed init clears the pointer before the reference is
        // released.
        w->tank = p;
        if (!p->init()) {
            w->tank = nullptr;
            p->release();
            return nullptr;
        }
    }
    return w->tank;
}

Player* Player::current() {
    GameWorld* w = GameWorld::active();
    return w ? w->tank : nullptr;
}

void Player::resetShared() {
    if (GameWorld* w = GameWorld::active()) w->dropTank();
}

bool Player::init() {
    if (!PlaneBase::init()) return false;
    PlayerWeaponData* record = weaponRecord();
    if (!record) {
        eng::log("Player::init: the weapon record PlayerWeaponData is not registered");
        return false;
    }
    auto* loader = Common::QalPlistLoader::GetInstance();
    for (const char* sheet :
         {"game/tank.plist", "game/effect.plist", "game/effect_bonus.plist", "game/effect_shandian.plist",
          "game/effect_hedan.plist", "game/effect_tanke_ground.plist", "game/effect_tanke_super.plist"})
        loader->AddPlist(sheet, true);

    touch_.reset(eng::TouchListener::create());
    touch_->setSwallowTouches(true);
    touch_->onBegan = [this](eng::Touch& t) {
        if (aimMarker) aimMarker->setPosition(convertToNodeSpace(t.location));
        return true;
    };
    touch_->onMoved = [this](eng::Touch& t) {
        if (aimMarker) aimMarker->setPosition(convertToNodeSpace(t.location));
    };
    touch_->onEnded = [](eng::Touch&) {};
    eng::Director::get().input().addTouchListener(touch_.get(), this);

    FillTankTables(weaponValue, weaponExtra);

    tankId = std::clamp(record->m_SelectTank, 0, kTankCount - 1);
    // The three slots of a tank follow each other in the record: tankId 1 reads entries 3, 4 and
    // 5. weaponKinds must already be filled, which shared() does before init.
    for (int s = 0; s < 3; ++s) {
        int kind = weaponKinds[weaponIndex(s)];
        weaponLevel[kind] = record->GetWeaponLevel(weaponIndex(s));
        boostLevel[kind] = 0;
    }
    // Armour has the laser's level, so this follows the loop above and comes before maxHP is
    // looked up.
    weaponLevel[kWeaponArmour] = weaponLevel[kWeaponLaser];
    entering = 1;

    initTanke();
    initPipe();
    initShootGlow();
    initTankeCircle();

    speed = 420;
    energy = 0;
    maxEnergy = 125;
    maxHP = weaponValue[tankId][kWeaponArmour][level(kWeaponArmour)];
    HP = maxHP;
    invincible = false;
    invincibleTimer = 0;
    tankAngle = 0;
    radius = 25;
    radiusOffset = Vec2(0, -30);

    // The ground races while power mode runs.
    GameBgLayer::powerModeQuery = [] { return Player::isPowerKill; };
    scheduleUpdate();
    scheduleWeapons(3.5f);
    return true;
}

void Player::onExit() {
    PlaneBase::onExit();
    // The tank of a world that is not the current one still lets go of its own.
    for (GameWorld* w : GameWorld::all())
        if (w->tank == this) w->dropTank();
}

int Player::level(int kind) const {
    if (kind < 0 || kind >= kWeaponKinds) return 0;
    // A record entry that was never written reads as -1; nothing is above the top level.
    return std::clamp(weaponLevel[kind], 0, kWeaponLevels - 1);
}

void Player::update(float dt) {
    if (gameState == gsPaused) return;
    lastDt = dt;
    if (invincible) updateSuper(dt);
    if (isPowerKill)
        updatePowerKill(dt);
    else if (energy >= maxEnergy)
        powerKill();
    // The boost is cleared before updateWeapon runs; otherwise the expired level would be applied
    // again.
    for (int k = 0; k < kWeaponKinds; ++k) {
        if (boostLevel[k] <= 0) continue;
        boostTimer[k] -= dt;
        if (boostTimer[k] <= 0) {
            boostLevel[k] = 0;
            updateWeapon();
        }
    }
    moveTanke(dt);
    updatePipe(dt);
    updateShootGlow(dt);
    updateTankeCircle(dt);
    updateLowHp(dt);
    markerSpin += 260 * dt;
    if (aimMarker) aimMarker->setRotation(markerSpin);
}

void Player::moveTanke(float dt) {
    eng::Sprite* b = body();
    if (!b) return;
    OrvGlobal* g = OrvGlobal::shared();
    Vec2 p = b->position();
    // The entry drive ends at the centre or after one second, whichever comes first. An overshoot
    // is pulled back to the centre, and until the entry ends the weapons hold their fire.
    if (entering == 1) {
        p.x += 500 * dt;
        entryTimer += dt;
        float centre = g->visibleSize.width / 2 + g->visibleOrigin.x;
        if (p.x > centre || entryTimer > 1.0f) {
            entering = 0;
            p.x = std::min(p.x, centre);
            if (gameState == gsPlaying && shootGlow) shootGlow->setVisible(true);
        }
        b->setPosition(p);
        return;
    }
    if (!aimMarker) return;
    Vec2 aim = aimMarker->position();
    // The distance counts height as well, so a finger far above the tank still draws it sideways
    // until the two line up.
    if (aim.distance(p) < b->scale() * kDeadZone) return;
    float step = speed * dt;
    // The step is cut off at the finger, so the tank does not swing back and forth around it. At
    // speed 420 and dt 0.01 a step is 4.2: from x 100 toward 103 it stops at 103.
    if (aim.x > p.x)
        p.x = std::min(p.x + step, aim.x);
    else
        p.x = std::max(p.x - step, aim.x);
    float width = g->visibleSize.width;
    // Keeps the tank's centre 100 from either edge: with a width of 640, x stays from 100 to 540.
    if (p.x + kEdgeMargin > width) p.x = width - kEdgeMargin;
    if (p.x - kEdgeMargin < 0) p.x = kEdgeMargin;
    b->setPosition(p);
}

void Player::updatePipe(float) {
    eng::Sprite* b = body();
    if (!b || !aimMarker) return;
    Vec2 aim = aimMarker->position();
    Vec2 v = b->position() - aim;
    // Heading in degrees with 0 straight up and positive to the right. An aim straight above gives
    // an atan2 of -90 and so 0; up and to the right at 45 degrees gives -135 and so 45. The raw
    // result runs from -270 to 90, which the stops below have to allow for.
    tankAngle = -eng::radToDeg(eng::detAtan2(v.y, v.x)) - 90;
    bool left = aim.x < b->position().x;
    bool right = aim.x > b->position().x;
    // Left-hand stop, also for aims below the tank: down and to the left at 45 degrees comes out
    // at -135 and becomes -85.
    if (tankAngle > -180 && tankAngle < -85 && left) tankAngle = -85;
    // Level to the right comes out at exactly -270: that is the right-hand stop too.
    if ((tankAngle > 85 || (tankAngle >= -270 && tankAngle < -180)) && right) tankAngle = 85;
    // An aim straight below is neither left nor right, so both stops pass it by at -180; the
    // turret then points straight up.
    if (tankAngle > -185 && tankAngle < -175) tankAngle = 0;

    if (mainPipe) mainPipe->setRotation(tankAngle);
    if (laserPipe) laserPipe->setRotation(tankAngle);

    int r = level(kWeaponRocket);
    if (r > 0) {
        Vec2 c(b->contentSize().width / 2, b->contentSize().height / 2);
        float a = eng::degToRad(tankAngle);
        // Level 1 uses the middle pod, level 2 the two outer ones and level 3 all three.
        // shootRocket makes the same choice, so the two must change together.
        int m = (r == 2 || r == 3) ? 1 : 0;
        for (int i = -m; i <= m; ++i) {
            if (i == 0 && r == 2) continue;
            eng::Sprite* pod = rocketPods[i + 1];
            if (!pod) continue;
            // The outer pods sit 80 to either side, across the turret's heading. At 0 degrees the
            // right one is at (80, 14) from the body's centre; at 30 degrees it is at about (69,
            // -26).
            pod->setPosition(c + Vec2(float(i) * eng::detCos(a) * 80, -float(i) * eng::detSin(a) * 80 + 14));
            pod->setRotation(tankAngle);
        }
    }
}

Vec2 Player::muzzlePoint() const {
    eng::Sprite* b = body();
    Vec2 p = b ? b->position() : Vec2();
    float a = eng::degToRad(tankAngle);
    return p + Vec2(eng::detSin(a) * 90, eng::detCos(a) * 90);
}

void Player::updateShootGlow(float) {
    if (shootGlow) shootGlow->setPosition(muzzlePoint());
}

void Player::updateTankeCircle(float) {
    if (groundLight && body()) groundLight->setPosition(body()->position() + groundLightOffset);
}

void Player::updateLowHp(float) {
    eng::Sprite* b = body();
    if (!b || maxHP <= 0) return;
    // Starting only when no action runs keeps the tints from piling up and makes the 0.4 second
    // blink repeat for as long as health stays under a fifth.
    if (HP / maxHP < 0.2f && b->runningActionCount() == 0) {
        b->runAction(eng::Sequence::create(
            {eng::TintTo::create(0.2f, {188, 0, 0}), eng::TintTo::create(0.2f, {255, 255, 255})}));
    }
}

bool Player::hurt(float amount) {
    if (invincible) return false;
    // A wreck takes no more hits: the blow that destroyed it is reported once.
    if (!isAlive) return false;
    eng::Sprite* b = body();
    if (b && b->runningActionCount() == 0) {
        b->runAction(eng::Sequence::create(
            {eng::TintTo::create(0.05f, {188, 0, 0}), eng::TintTo::create(0.05f, {255, 255, 255})}));
    }
    OrvGlobal* g = OrvGlobal::shared();
    // Unlimited mode takes the scaled damage twice: a hit of 10 at difficulty 1.5 costs 30 instead
    // of 15.
    HP -= amount * g->difficulty;
    if (g->isUnlimited) HP -= amount * g->difficulty;
    if (HP <= 0) {
        isAlive = false;
        VoiceCon::shared()->playEffect("wav/expl_medium.mp3");
        return true;
    }
    return false;
}

void Player::updateWeapon() {
    PlayerWeaponData* record = weaponRecord();
    if (!record) {
        eng::log("Player::updateWeapon: the weapon record PlayerWeaponData is not registered");
        return;
    }
    tankId = std::clamp(record->m_SelectTank, 0, kTankCount - 1);
    // Starts from zero so that levels raised by an expired boost do not linger.
    for (int& l : weaponLevel) l = 0;
    for (int s = 0; s < 3; ++s)
        weaponLevel[weaponKinds[weaponIndex(s)]] = record->GetWeaponLevel(weaponIndex(s));
    // A boost can only raise a level: boost 3 over level 1 gives 3, boost 2 over level 3 leaves 3.
    // Armour is copied afterwards, so a laser boost lifts it too.
    for (int k = 0; k < kWeaponKinds; ++k)
        if (boostLevel[k] > weaponLevel[k]) weaponLevel[k] = boostLevel[k];
    weaponLevel[kWeaponArmour] = weaponLevel[kWeaponLaser];
    float armour = weaponValue[tankId][kWeaponArmour][level(kWeaponArmour)];
    // A changed maximum also sets health to the new value; an unchanged one keeps the damage taken
    // so far.
    if (armour != maxHP) {
        maxHP = armour;
        HP = armour;
    }
    scheduleWeapons(3.0f);
    if (eng::Sprite* b = body()) {
        char frame[48];
        std::snprintf(frame, sizeof frame, "tanke%d_body_level%d.png", tankId + 1, level(kWeaponArmour));
        b->setFrame(std::string(frame));
    }
    clearPipe();
    initPipe();
}

// The shield sprite is built once and later only shown or hidden. Protection starts even when
// there is no body to hang it on.
void Player::changToSuper(float seconds) {
    if (shieldSprite) {
        shieldSprite->setVisible(true);
    } else if (eng::Sprite* b = body()) {
        std::vector<std::string> names;
        for (int i = 1; i <= 6; ++i) names.push_back("tanke_protect" + std::to_string(i) + ".png");
        shieldSprite = eng::Sprite::createWithFrameName(names.front());
        eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(names, 0.03f);
        if (!anim->frames().empty())
            shieldSprite->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));
        shieldSprite->setPosition(b->contentSize().width / 2, b->contentSize().height / 2);
        b->addChild(shieldSprite, 10);
    }
    invincible = true;
    invincibleTimer = seconds;
}

void Player::updateSuper(float dt) {
    invincibleTimer -= dt;
    if (invincibleTimer <= 0) {
        invincible = false;
        if (shieldSprite) shieldSprite->setVisible(false);
    }
}
