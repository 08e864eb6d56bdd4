/*
 * Builds a boss from one body sprite, two propellers, seven mounted parts and three hidden damage
 * sprites, then drives it in two ways. Timers set up in init fire the main cannon, the two guns
 * and the two rocket pods at their own intervals, while update moves the body, spins the
 * propellers, uncovers damage and runs the mortar throws that depend on HP. The type must be set
 * before a part is made, because the parts' HP is looked up by it, and the parts must exist before
 * the timers run, since the shots use them unchecked.
 */
#include "game/bosses/boss_conglin.h"

#include "engine/scene/director.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "ui/kit/qal_plist_loader.h"
#include "ui/kit/qal_sprite.h"

namespace {
// Added at each update call and not scaled by dt, so the rotors' speed follows the frame rate.
constexpr float kPropellerTurn = 20;
constexpr float kPartsAnchorY = 0.75f;

// The parts' looks pivot near their base.
void dress(BossComponentBase* part, const char* image, bool flip) {
    // Has to come first: normalSprite is null until a look is set.
    part->setNormalSprite(image, flip);
    part->normalSprite->setAnchor({0.5f, kPartsAnchorY});
}
}  // namespace

BossConglin* BossConglin::create() {
    return eng::createWith<BossConglin>();
}

bool BossConglin::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossConglin;
    Common::QalPlistLoader::GetInstance()->AddPlist("game/conglin.plist", true);

    eng::Sprite* body = QalSprite::createWithSpriteFrameName("boss_senlin_body_1.png");
    addChild(body, 2);
    sprite = body;
    auto makePropeller = [&](Vec2 at) {
        eng::Sprite* p = QalSprite::createWithSpriteFrameName("boss_senlin_body_2.png");
        p->setPosition(at);
        addChild(p, 2);
        return p;
    };
    propeller1 = makePropeller({-83, 104});
    propeller2 = makePropeller({85, 104});
    dirtSprite1 = QalSprite::createWithSpriteFrameName("boss_senlin_weapon_1_dirt.png");
    dirtSprite1->setVisible(false);
    addChild(dirtSprite1, 2);

    mainCannon = makeCannon("CenterGun", "boss_senlin_weapon_1.png", false, 3, MainCannonOffset, {0, -120});
    leftGun = makeCannon("LeftGun", "boss_senlin_weapon_2.png", true, 4, LeftMinorCannonOffset, {0, -80});
    rightGun = makeCannon("RightGun", "boss_senlin_weapon_2.png", false, 4, RightMinorCannonOffset, {0, -80});
    leftLauncher =
        makeLauncher("LeftLauncher", "boss_senlin_weapon_3.png", true, 0, LeftLauncherOffset, {0, -80});
    rightLauncher =
        makeLauncher("RightLauncher", "boss_senlin_weapon_3.png", false, 0, RightLauncherOffset, {0, -80});
    leftRocket =
        makeLauncher("LeftRocket", "boss_senlin_weapon_4.png", true, 2, LeftBigCannonInterval, {0, -140});
    rightRocket =
        makeLauncher("RightRocket", "boss_senlin_weapon_4.png", false, 2, RightBigCannonInterval, {0, -140});
    // The pods hang from their top edge.
    for (BossComTrackerLauncher* pod : {leftRocket, rightRocket}) pod->normalSprite->setAnchor({0.5f, 1});

    dirtSprite2 = QalSprite::createWithSpriteFrameName("boss_senlin_weapon_4_dirt.png");
    dirtSprite2->setPosition(100, 0);
    dirtSprite2->setVisible(false);
    addChild(dirtSprite2, 3);
    dirtSprite3 = QalSprite::createWithSpriteFrameName("boss_senlin_weapon_4_dirt.png");
    dirtSprite3->setFlippedX(true);
    dirtSprite3->setPosition(-100, 0);
    dirtSprite3->setVisible(false);
    addChild(dirtSprite3, 3);

    maxHP = HP = hpOf("Self");
    speed = kSpeed;
    radius = kRadius;
    XDir = 0;
    YDir = 0;
    firstThrowDone = false;
    secondThrowDone = false;
    ThrowShootTime = 0;

    // The timers themselves know nothing of pauses or death; each shot checks canShoot. With
    // intervals of 2, 1 and 3 seconds all three come due together every 6 seconds.
    schedule([this](float dt) { mainCannonShoot(dt); }, "mainCannonShoot", kMainCannonEvery);
    schedule([this](float dt) { minorCannonShoot(dt); }, "minorCannonShoot", kMinorCannonEvery);
    schedule([this](float dt) { bigCannonShoot(dt); }, "bigCannonShoot", kBigCannonEvery);
    return true;
}

BossComMainCannon* BossConglin::makeCannon(const char* key, const char* image, bool flip, int depth,
                                           Vec2 offset, Vec2 muzzleOffset) {
    BossComMainCannon* c = BossComMainCannon::create();
    dress(c, image, flip);
    mount(c, hpOf(key), depth, offset);
    c->setFireOffset(muzzleOffset);
    return c;
}

BossComTrackerLauncher* BossConglin::makeLauncher(const char* key, const char* image, bool flip, int depth,
                                                  Vec2 offset, Vec2 muzzleOffset) {
    BossComTrackerLauncher* l = BossComTrackerLauncher::create();
    // Launches are triggered from this class instead, by bigCannonShoot for the pods and
    // throwPhase for the mortars.
    l->autoFire = false;
    dress(l, image, flip);
    mount(l, hpOf(key), depth, offset);
    l->setFireOffset(muzzleOffset);
    return l;
}

bool BossConglin::canShoot() const {
    return gameState == gsPlaying && isAlive;
}

void BossConglin::mainCannonShoot(float) {
    if (!canShoot()) return;
    mainCannon->mainshoot();
    mainCannon->setIsBulletBlood(false);
}

void BossConglin::minorCannonShoot(float) {
    if (!canShoot()) return;
    rightGun->minorshoot();
    leftGun->minorshoot();
}

void BossConglin::bigCannonShoot(float) {
    if (!canShoot()) return;
    rightRocket->trackshoot();
    leftRocket->trackshoot();
}

void BossConglin::throwPhase(float dt, bool& done) {
    ThrowShootTime += dt;
    leftLauncher->throwshoot(dt);
    rightLauncher->throwshoot(dt);
    // Tested after the throws, so the frame that takes the clock past 3.2 s still throws. Counted
    // from 0 at 60 frames per second, that is after about 192 frames.
    if (ThrowShootTime > kThrowTime) done = true;
}

void BossConglin::update(float dt, float arg, Vec2 tankPos) {
    if (!isAlive) return;
    if (!leftGun->isAlive && !rightGun->isAlive) dirtSprite1->setVisible(true);
    // The numbers run against the sides: dirtSprite3 is the mirrored sprite at x = -100 for the
    // left pod, dirtSprite2 the one at x = 100 for the right pod.
    if (!leftRocket->isAlive) dirtSprite3->setVisible(true);
    if (!rightRocket->isAlive) dirtSprite2->setVisible(true);
    propeller1->setRotation(propeller1->rotation() - kPropellerTurn);
    propeller2->setRotation(propeller2->rotation() + kPropellerTurn);

    BossBase::update(dt, arg, tankPos);

    if (CanMoveNormal) {
        setPosition(position() + Vec2(float(XDir) * speed * dt, 0));
        // On a screen 640 wide with a body 200 wide, the boss turns back at x = 100 and x = 540.
        // The test follows the move, so it can pass the limit by one step, about 1.7 at 60 frames
        // per second. Setting the direction instead of flipping it keeps the boss from trembling
        // at the edge while it comes back inside.
        float w = sprite->contentSize().width;
        float W = screen().width;
        if (position().x <= w / 2) XDir = 1;
        if (position().x >= W - w / 2) XDir = -1;
    }

    rightRocket->update(dt, arg, tankPos);
    leftRocket->update(dt, arg, tankPos);
    mainCannon->update(dt, arg, tankPos);

    // Both phases share one clock: a hit from above 60 % to under 30 % runs them together, twice as
    // fast.
    if (HP < 0.6f * maxHP && !firstThrowDone) throwPhase(dt, firstThrowDone);
    if (HP < 0.3f * maxHP && !secondThrowDone) throwPhase(dt, secondThrowDone);
}

void BossConglin::brokenAll() {
    // Shown without asking which parts are broken, so the whole body looks wrecked.
    for (eng::Sprite* d : {dirtSprite1, dirtSprite2, dirtSprite3}) d->setVisible(true);
}
