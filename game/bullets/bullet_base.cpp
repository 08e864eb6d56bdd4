/*
 * Shared setup, damage rule and visibility switch of projectiles. init registers the bullet sprite
 * sheet, so derived classes call it before they create sprites by frame name.
 */
#include "game/bullets/bullet_base.h"

#include "ui/kit/qal_plist_loader.h"

bool BulletBase::init() {
    target.reset();
    radius = 0;
    isBlood = true;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/bullet.plist", true);
    return ObjBase::init();
}

bool BulletBase::hurt(int amount) {
    HP -= float(amount);
    if (HP <= 0) {
        isAlive = false;
        return true;
    }
    return false;
}

void BulletBase::update(float, float, Vec2) {}

void BulletBase::show() {
    if (sprite) setVisible(true);
}

void BulletBase::hide() {
    if (sprite) setVisible(false);
}
