// The tank's weapons: what each firing timer releases.
#include <cmath>
#include <cstdio>

#include "engine/base/det_math.h"
#include "game/audio/voice_con.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/core/game_state.h"
#include "game/player/player.h"

void Player::scheduleWeapons(float laserInterval) {
    // All five keys are dropped first because the homing timer is set again only at levels 1 to 3;
    // at level 0 an old one would keep running.
    for (const char* key : {"shootBall", "shootRocket", "shootLaser", "shootTrack", "shootCannon"})
        unschedule(key);
    schedule([this](float dt) { shootBall(dt); }, "shootBall", 0.14f);
    schedule([this](float dt) { shootRocket(dt); }, "shootRocket", 0.9f);
    schedule([this](float dt) { shootLaser(dt); }, "shootLaser", laserInterval);
    int track = level(kWeaponTrack);
    if (track == 1 || track == 2) schedule([this](float dt) { shootTrack(dt); }, "shootTrack", 1.0f);
    if (track == 3) schedule([this](float dt) { shootTrack(dt); }, "shootTrack", 0.5f);
    schedule([this](float dt) { shootCannon(dt); }, "shootCannon", 0.5f);
}

void Player::shootBall(float) {
    // The timers go on during the entry drive and outside play, so each weapon checks here and
    // simply skips its shot.
    if (gameState != gsPlaying || entering == 1) return;
    const int n = level(kWeaponBall);
    VoiceCon::shared()->playEffect("wav/ball1.mp3");
    static const float offsets[7] = {-20, -10, -5, 0, 5, 10, 20};
    // Level 0 fires two balls at -5 and 5 degrees, level 1 adds the centre one, level 2 fires five
    // at 0, 4 and 10 to either side, and level 3 seven at 0, 4, 8 and 20. The offset table has
    // seven entries, so the level must not go above 3.
    const int m = n > 1 ? n : 1;
    char frame[40];
    std::snprintf(frame, sizeof frame, "tank%d_bullet_sandan.png", tankId + 1);
    const Vec2 muzzle = muzzlePoint();
    for (int k = -m; k <= m; ++k) {
        if (k == 0 && n == 0) continue;
        float offset = offsets[k + 3];
        if (n > 1 && (k == -1 || k == 1)) offset = 4.0f * float(k);
        if (n == 3 && (k == -2 || k == 2)) offset = 8.0f * float(k);
        BulletBase* b = BulletCon::spawnBullet(tbulletBall, muzzle, offset + tankAngle, oPlayer);
        if (!b) continue;
        // Each ball carries the full table value; it is not split over the volley.
        b->setDamage(weaponValue[tankId][kWeaponBall][n]);
        if (auto* ball = dynamic_cast<BulletBall*>(b)) ball->setBodyFrame(frame);
    }
}

void Player::shootRocket(float) {
    if (gameState != gsPlaying || entering == 1) return;
    const int r = level(kWeaponRocket);
    if (r == 0) return;
    VoiceCon::shared()->playEffect("wav/rocket.mp3");
    const float a = eng::degToRad(tankAngle);
    const float s = body()->scale();
    const int m = (r == 2 || r == 3) ? 1 : 0;
    for (int i = -m; i <= m; ++i) {
        if (i == 0 && r == 2) continue;
        // Matches the pod layout of updatePipe, but measured from the tank's position, so the
        // sideways spacing is multiplied by the body's scale.
        Vec2 at = body()->position() +
                  Vec2(float(i) * eng::detCos(a) * 80 * s, -float(i) * eng::detSin(a) * 80 * s + 14);
        if (BulletBase* b = BulletCon::spawnBullet(tbulletRocket, at, tankAngle, oPlayer))
            b->setDamage(weaponValue[tankId][kWeaponRocket][r]);
    }
}

void Player::shootLaser(float) {
    if (gameState != gsPlaying || entering == 1) return;
    const int l = level(kWeaponLaser);
    if (l == 0) return;
    VoiceCon::shared()->playEffect("wav/laser.mp3");
    auto* laser = dynamic_cast<BulletLaser*>(
        BulletCon::spawnBullet(tbulletLaser, body()->position(), tankAngle, oPlayer));
    if (!laser) return;
    laser->changeTanke(tankId + 1);
    laser->setDamage(weaponValue[tankId][kWeaponLaser][l]);
    laser->life = weaponExtra[tankId][kWeaponLaser][l];
    // The beam is a third of full width at level 1, two thirds at level 2 and full at level 3.
    laser->widthScale = float(l) * (1.0f / 3.0f);
}

void Player::shootTrack(float) {
    if (gameState != gsPlaying || entering == 1) return;
    const int h = level(kWeaponTrack);
    if (h == 0) return;
    VoiceCon::shared()->playEffect("wav/rocket.mp3");
    // Level 3 releases two missiles like level 2, but its timer runs twice as often: levels 1, 2
    // and 3 give one, two and four missiles a second.
    const int count = h == 3 ? 2 : h;
    for (int i = 0; i < count; ++i) {
        // The heading is drawn but the missile always starts upright.
        float heading = Base::RandomFloat(-30, 30);
        if (BulletBase* b = BulletCon::spawnBullet(tbulletTrack, body()->position(), heading, oPlayer))
            b->setDamage(weaponValue[tankId][kWeaponTrack][h]);
    }
}

void Player::shootCannon(float) {
    if (gameState != gsPlaying || entering == 1) return;
    const int c = level(kWeaponCannon);
    if (c == 0 || !aimMarker) return;
    float dx = Base::RandomFloat(-70, 70);
    float dy = Base::RandomFloat(-56, 56);
    // The shell is placed around the aim marker, not at the muzzle. With the marker at (300, 500)
    // it appears at x 230 to 370 and y 444 to 556.
    Vec2 at = aimMarker->position() + Vec2(dx, dy);
    if (BulletBase* b = BulletCon::spawnBullet(tbulletCannon, at, tankAngle, oPlayer))
        b->setDamage(weaponValue[tankId][kWeaponCannon][c]);
}
