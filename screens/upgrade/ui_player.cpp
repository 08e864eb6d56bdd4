/*
 * Shows the selected tank with parts matching its weapon levels and fires its weapons by timers.
 * readLevels fills weaponLevel, from which initTanke and initPipe choose sprites, scheduleWeapons
 * sets the timers and the shoot methods take their count and damage; a level change therefore goes
 * through updateWeapon, which repeats those steps in order. Shots go to UIBulletCon's list, and
 * update here moves them and removes the dead and the distant ones. m_PreviewPaused stops new
 * shots and hides the glow, but shots in flight still move.
 */
#include "screens/upgrade/ui_player.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/data_pool.h"
#include "data/player_weapon_data.h"
#include "engine/action/actions.h"
#include "engine/base/det_math.h"
#include "engine/base/math.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_laser.h"
#include "screens/upgrade/ui_bullet_con.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
// Distance from the tank's centre to the muzzle, used for both the balls and the glow so that they
// stay together.
constexpr float kMuzzle = 90;
// The cannon has no finger to follow: its blasts land this far above the tank.
constexpr float kCannonReach = 380;

std::string formatted(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Needs at least one number, as the first frame is also the still picture. When the animation has
// no frames the sprite is left without an action.
eng::Sprite* looping(const char* format, std::initializer_list<int> numbers, float secondsPerFrame) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(formatted(format, n));
    eng::Sprite* s = eng::Sprite::createWithFrameName(names.front());
    eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(names, secondsPerFrame);
    if (!anim->frames().empty()) s->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));
    return s;
}

PlayerWeaponData* weapons() {
    return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
}
}  // namespace

UIPlayer* UIPlayer::create() {
    return eng::createWith<UIPlayer>();
}

bool UIPlayer::init() {
    if (!PlaneBase::init()) return false;
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist("game/tank.plist", true);
    loader->AddPlist("game/effect_upgrade.plist", true);
    for (int i = 0; i < 9; ++i) weaponKinds[i] = kWeaponKindOfSlot[i];
    FillTankTables(weaponValue, weaponExtra);
    if (!weapons()) return false;
    // Order matters: the sprites depend on the levels, and initPipe mounts its parts on the body
    // that initTanke makes.
    readLevels();
    initTanke();
    initPipe();
    initShootGlow();
    m_PreviewPaused = false;
    scheduleUpdate();
    scheduleWeapons();
    return true;
}

// Each tank owns three slots in a row, so tank 1 reads slots 3, 4 and 5. Weapons the tank lacks
// stay at 0, which the other methods take as not fitted, save for the ball, which fires at level 0
// too. Levels are clamped because they index the value tables.
void UIPlayer::readLevels() {
    PlayerWeaponData* w = weapons();
    tankId = w ? std::clamp(w->m_SelectTank, 0, kTankCount - 1) : 0;
    for (int& l : weaponLevel) l = 0;
    for (int s = 0; s < 3; ++s) {
        const int level = w ? w->GetWeaponLevel(3 * tankId + s) : 0;
        weaponLevel[weaponKinds[3 * tankId + s]] = std::clamp(level, 0, kWeaponLevels - 1);
    }
    // Armour takes the laser's level, whatever was read for it: a laser at level 2 also selects
    // the level 2 body picture.
    weaponLevel[kWeaponArmour] = weaponLevel[kWeaponLaser];
}

// A result of 0 means no timer at all; scheduleWeapons tests for it.
float UIPlayer::trackInterval() const {
    const int h = weaponLevel[kWeaponTrack];
    if (h == 1 || h == 2) return kTrackInterval;
    if (h == 3) return kTopTrackInterval;
    return 0;
}

// Clears the old timers first, since updateWeapon calls this again and the homing timer may have
// to change its interval or go. The other weapons keep a timer at any level.
void UIPlayer::scheduleWeapons() {
    for (const char* key : {"shootBall", "shootRocket", "shootLaser", "shootTrack", "shootCannon"})
        unschedule(key);
    schedule([this](float dt) { shootBall(dt); }, "shootBall", kBallInterval);
    schedule([this](float dt) { shootRocket(dt); }, "shootRocket", kRocketInterval);
    schedule([this](float dt) { shootLaser(dt); }, "shootLaser", kLaserInterval);
    if (float t = trackInterval(); t > 0) schedule([this](float dt) { shootTrack(dt); }, "shootTrack", t);
    schedule([this](float dt) { shootCannon(dt); }, "shootCannon", kCannonInterval);
}

void UIPlayer::updateWeapon() {
    readLevels();
    // Removing the body takes the parts mounted on it along, so initPipe starts bare. The glow is
    // a child of the tank and stays.
    if (sprite) sprite->removeFromParent(true);
    sprite = nullptr;
    initTanke();
    initPipe();
    scheduleWeapons();
}

void UIPlayer::initTanke() {
    eng::Sprite* b = eng::Sprite::createWithFrameName(
        formatted("tanke%d_body_level%d.png", tankId + 1, weaponLevel[kWeaponArmour]));
    b->setPosition(0, 0);
    addChild(b, 0);
    sprite = b;
    if (tankId == 0) {
        const Vec2 c(b->contentSize().width / 2, b->contentSize().height / 2);
        eng::Sprite* back = eng::Sprite::createWithFrameName("tanke1_wheel_bg.png");
        back->setPosition(c);
        b->addChild(back, -4);
        for (float dx : {-54.6f, 54.6f}) {
            eng::Sprite* wheel = eng::Sprite::createWithFrameName("tanke1_wheel.png");
            wheel->setPosition(c + Vec2(dx, -63));
            b->addChild(wheel, -3);
        }
    }
}

void UIPlayer::initPipe() {
    eng::Sprite* b = body();
    if (!b) return;
    const int tank = tankId + 1;
    const Vec2 c(b->contentSize().width / 2, b->contentSize().height / 2);
    const Vec2 turret(0.5f, 0.505f);
    auto place = [&](eng::Sprite* s, Vec2 at, int depth) {
        s->setPosition(at);
        b->addChild(s, depth);
        return s;
    };
    place(eng::Sprite::createWithFrameName(formatted("tanke%d_body_main_weapon.png", tank)), c, -2)
        ->setAnchor(turret);
    const int laser = weaponLevel[kWeaponLaser], armour = weaponLevel[kWeaponArmour];
    if (tankId == 0 && laser > 0)
        place(eng::Sprite::createWithFrameName(formatted("tanke%d_body_laser_lv%d.png", 1, laser)), c, -1)
            ->setAnchor(turret);
    const int rocket = weaponLevel[kWeaponRocket];
    if (tankId == 0 && rocket > 0) {
        // Level 1 mounts one launcher in the middle, level 2 one on each side, level 3 all three;
        // shootRocket uses the same rule, so each rocket leaves from a launcher.
        const int m = (rocket == 2 || rocket == 3) ? 1 : 0;
        for (int i = -m; i <= m; ++i) {
            if (i == 0 && rocket == 2) continue;
            place(eng::Sprite::createWithFrameName("tanke1_daodan.png"), c + Vec2(float(i) * 80, 14), 1);
        }
    }
    const int track = weaponLevel[kWeaponTrack];
    if (track > 0)
        place(eng::Sprite::createWithFrameName(formatted("tanke%d_zhuizong_lv%d.png", tank, track)), c, 1);
    if (tankId == 1 && armour > 1) {
        for (int side = 0; side < 2; ++side) {
            const float dir = side == 0 ? -1.0f : 1.0f;
            eng::Sprite* drone = looping("tanke2_body_liaoji%d.png", {1, 2, 3}, side == 0 ? 0.03f : 0.05f);
            drone->setFlippedX(side == 1);
            place(drone, c + Vec2(150 * dir, 20), 0);
        }
    }
    const int cannon = weaponLevel[kWeaponCannon];
    if (tankId == 2 && cannon > 0) {
        const Vec2 mounts[6] = {{-100, -20}, {100, -20}, {-80, 0}, {80, 0}, {-60, 20}, {60, 20}};
        // Two mounts a level: level 2 fills the first four, level 3 all six, which is all the
        // array holds.
        for (int i = 0; i < 2 * cannon; ++i)
            place(eng::Sprite::createWithFrameName("tanke3_body_liaoji.png"), c + mounts[i], 0);
    }
    if (tankId == 2 && armour > 1) place(looping("tanke3_body_light%d.png", {1, 2, 3, 3, 2, 1}, 0.04f), c, 1);
    if (tankId == 2 && armour > 2)
        place(looping("tanke3_body_shot_light%d.png", {1, 2, 3, 3, 2, 1}, 0.04f), c, 1);
}

void UIPlayer::initShootGlow() {
    shootGlow = looping("self_weapon_staticglow%d.png", {1, 2, 3, 4, 5}, 0.02f);
    addChild(shootGlow, 20);
}

// Twenty frames at 0.05 seconds play for one second, then the flash removes itself, so nothing has
// to keep a pointer to it.
void UIPlayer::showUpEffect() {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) names.push_back(formatted("tanke_upgrade%d.png", i));
    eng::Sprite* flash = eng::Sprite::createWithFrameName(names.front());
    flash->setScale(2.0f);
    flash->setPosition(body() ? body()->position() : Vec2());
    addChild(flash, 10);
    flash->runAction(eng::Sequence::create(
        {eng::PlayAnimation::create(eng::FrameAnimation::createFromNames(names, 0.05f)),
         eng::Call::createWithTarget([](eng::Node* n) { n->removeFromParent(true); })}));
}

Vec2 UIPlayer::worldBody() const {
    return body() ? convertToWorldSpace(body()->position()) : convertToWorldSpace({0, 0});
}

// Angles run clockwise from straight up, hence sine for x and cosine for y: 0 gives (0, 90) from
// the centre, 90 gives (90, 0).
Vec2 UIPlayer::muzzleWorld() const {
    const float a = tankAngle * eng::kRadPerDeg;
    return worldBody() + Vec2(eng::detSin(a) * kMuzzle, eng::detCos(a) * kMuzzle);
}

void UIPlayer::update(float dt) {
    if (shootGlow) {
        shootGlow->setVisible(!m_PreviewPaused);
        const float a = tankAngle * eng::kRadPerDeg;
        if (body())
            shootGlow->setPosition(body()->position() +
                                   Vec2(eng::detSin(a) * kMuzzle, eng::detCos(a) * kMuzzle));
    }
    const eng::Size v = eng::Director::get().visibleSize();
    const Vec2 tank = worldBody();
    auto& list = UIBulletCon::bullets;
    // Backwards, so an erase moves no shot still to be visited; the test below covers a list that
    // shrank by more than one.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (i >= int(list.size())) continue;
        BulletBase* b = list[size_t(i)].get();
        const Vec2 p = b->position();
        // A margin of 100 on every side lets shots leave the view before they are removed.
        const bool inside = p.x >= -100 && p.y >= -100 && p.x <= v.width + 100 && p.y <= v.height + 100;
        if (b->isAlive && inside) {
            b->update(dt, tankAngle, tank);
        } else {
            UIBulletCon::erase(i);
        }
    }
}

void UIPlayer::shootBall(float) {
    if (m_PreviewPaused) return;
    const int n = weaponLevel[kWeaponBall];
    VoiceCon::shared()->playEffect("wav/ball1.mp3");
    static const float offsets[7] = {-20, -10, -5, 0, 5, 10, 20};
    const int m = n > 1 ? n : 1;
    const std::string frame = formatted("tank%d_bullet_sandan.png", tankId + 1);
    const Vec2 muzzle = muzzleWorld();
    // Levels 0 to 3 fire 2, 3, 5 and 7 balls, fanned around the tank's angle. Level 0 fires at -5
    // and 5; level 2 at -10, -4, 0, 4 and 10; level 3 at -20, -8, -4, 0, 4, 8 and 20. A higher
    // level would index past offsets.
    for (int k = -m; k <= m; ++k) {
        if (k == 0 && n == 0) continue;
        float offset = offsets[k + 3];
        if (n > 1 && (k == -1 || k == 1)) offset = 4.0f * float(k);
        if (n == 3 && (k == -2 || k == 2)) offset = 8.0f * float(k);
        BulletBase* b = UIBulletCon::spawnBullet(tbulletBall, muzzle, offset + tankAngle, oPlayer);
        if (!b) continue;
        ++shotsFired[kWeaponBall];
        b->setDamage(weaponValue[tankId][kWeaponBall][n]);
        if (auto* ball = dynamic_cast<BulletBall*>(b)) ball->setBodyFrame(frame.c_str());
    }
}

void UIPlayer::shootRocket(float) {
    if (m_PreviewPaused) return;
    const int r = weaponLevel[kWeaponRocket];
    if (r == 0) return;
    VoiceCon::shared()->playEffect("wav/rocket.mp3");
    const float a = tankAngle * eng::kRadPerDeg;
    const int m = (r == 2 || r == 3) ? 1 : 0;
    for (int i = -m; i <= m; ++i) {
        if (i == 0 && r == 2) continue;
        // The side offset of 80 turns with the tank while the 14 always points up: at angle 0 the
        // right rocket starts at (80, 14) from the centre, at 90 it starts at (0, -66).
        const Vec2 at =
            worldBody() + Vec2(float(i) * eng::detCos(a) * 80, -float(i) * eng::detSin(a) * 80 + 14);
        if (BulletBase* b = UIBulletCon::spawnBullet(tbulletRocket, at, tankAngle, oPlayer)) {
            ++shotsFired[kWeaponRocket];
            b->setDamage(weaponValue[tankId][kWeaponRocket][r]);
        }
    }
}

void UIPlayer::shootLaser(float) {
    if (m_PreviewPaused) return;
    const int l = weaponLevel[kWeaponLaser];
    if (l == 0) return;
    VoiceCon::shared()->playEffect("wav/laser.mp3");
    auto* laser =
        dynamic_cast<BulletLaser*>(UIBulletCon::spawnBullet(tbulletLaser, worldBody(), tankAngle, oPlayer));
    if (!laser) return;
    ++shotsFired[kWeaponLaser];
    laser->changeTanke(tankId + 1);
    laser->setDamage(weaponValue[tankId][kWeaponLaser][l]);
    laser->life = weaponExtra[tankId][kWeaponLaser][l];
    // A third of the full width per level, reaching 1 at level 3.
    laser->widthScale = float(l) * (1.0f / 3.0f);
}

void UIPlayer::shootTrack(float) {
    if (m_PreviewPaused) return;
    const int h = weaponLevel[kWeaponTrack];
    if (h == 0) return;
    VoiceCon::shared()->playEffect("wav/rocket.mp3");
    // Level 3 fires two like level 2; what it adds is its own interval and damage entry.
    const int count = h == 3 ? 2 : h;
    for (int i = 0; i < count; ++i) {
        const float heading = Base::RandomFloat(-30, 30);
        if (BulletBase* b = UIBulletCon::spawnBullet(tbulletTrack, worldBody(), heading, oPlayer)) {
            ++shotsFired[kWeaponTrack];
            b->setDamage(weaponValue[tankId][kWeaponTrack][h]);
        }
    }
}

void UIPlayer::shootCannon(float) {
    if (m_PreviewPaused) return;
    const int c = weaponLevel[kWeaponCannon];
    if (c == 0) return;
    // One draw a statement: the order of a call's arguments differs between compilers.
    const float dx = Base::RandomFloat(-70, 70);
    const float dy = Base::RandomFloat(-56, 56);
    // Independent of the tank's angle: blasts land 324 to 436 above the centre and up to 70 to
    // either side.
    const Vec2 at = worldBody() + Vec2(dx, kCannonReach + dy);
    if (BulletBase* b = UIBulletCon::spawnBullet(tbulletCannon, at, tankAngle, oPlayer)) {
        ++shotsFired[kWeaponCannon];
        b->setDamage(weaponValue[tankId][kWeaponCannon][c]);
    }
}
