/*
 * Takes the giant through warning, walk-in, fight and removal with an update of its own that does
 * not call the base's. While it lives, a frame holds the tank back, tests the shots and then
 * advances one countdown; the end of the entry sets CanMoveNormal, and runState plays one state
 * after another. A state starts its attack or walk, lasts its time in kStateTime and then draws
 * its successor. A lethal hurt calls die and clears skeleton, after which update only waits for
 * the removal.
 */
#include "game/bosses/boss_chengshi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/core/orv_global.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"

namespace {
// The giant stands this far above the tank's ground line.
constexpr float kStandHeight = 30;
// It appears this far beyond the right edge before it walks in.
constexpr float kAppearBeyond = 300;
constexpr float kEntryRest = 0.5f;
constexpr float kMixTime = 0.3f;
constexpr float kJumpEvery = 4;
constexpr float kWalkEvery = 7;

// The argument must be from 1 to 4: 2 draws only the shot or the jump, 4 draws from all the
// states.
StateChengShi drawState(int of) {
    return StateChengShi(GameRandom::draw() % of);
}
}  // namespace

BossChengShi* BossChengShi::create() {
    return eng::createWith<BossChengShi>();
}

bool BossChengShi::init() {
    if (!BossBase::init()) return false;
    // First: hpOf and the parts go by it.
    type = tBossChengShi;
    // Read once: the stage loaded it before play.
    skeleton = eng::SkeletonNode::createWithData(BossCon::skeletonData(kSkeletonFile, kAtlasFile));
    if (!skeleton) {
        eng::log("BossChengShi: cannot load its skeleton %s", kSkeletonFile);
        return false;
    }
    skeleton->setPosition(0, 0);
    skeleton->setToSetupPose();
    skeleton->advance(0);
    addChild(skeleton, kSkeletonDepth);

    maxHP = HP = hpOf("Self");
    GunHp = hpOf("Gun");
    HeadHp = hpOf("Head");
    IsGunAlive = false;
    IsBodyAlive = false;
    speed = kSpeed;
    // No body ellipse: the boxes are the only hit zones.
    radius = 0;
    XDir = 1;
    YDir = 0;
    State = ChengShiShoot;
    rightEdge = 0;
    walkedForward = false;
    stateTime = 0;
    walkTimer = 0;
    jumpTimer = 0;
    removeTimer = 0;
    return true;
}

Vec2 BossChengShi::playerNodePos() const {
    Player* tank = Player::current();
    return tank ? tank->position() : Vec2();
}

void BossChengShi::update(float dt, float, Vec2) {
    if (!isAlive) {
        removeTimer += dt;
        if (removeTimer <= kRemoveAfter) return;
        // By index, so its hit bar goes with it: a bar left behind would show an empty boss.
        auto& list = BossCon::bosses;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            BossCon::erase(int(it - list.begin()));
        else
            BossCon::erase(this);
        return;
    }
    blockTank();
    hit(dt);
    // hit can kill the giant in this very frame, and hurt then clears skeleton, so the phases
    // below must not run.
    if (!skeleton) return;
    if (WaitTime > 0)
        warningPhase(dt);
    else if (EnterTime > 0)
        enterPhase(dt);
    walkTimer += dt;
    jumpTimer += dt;
    if (CanMoveNormal) runState(dt);
}

void BossChengShi::blockTank() {
    if (WaitTime > 0) return;
    Player* tank = Player::current();
    eng::Sprite* body = tank ? tank->body() : nullptr;
    if (!body) return;
    // The distance from the boss to its right edge serves for its front too: at x 1000 with a
    // rightEdge of 250, the tank's body is held at 750.
    float front = position().x - rightEdge;
    Vec2 b = body->position();
    if (b.x > front) body->setPosition(front, b.y);
}

void BossChengShi::warningPhase(float dt) {
    beltScroll += kBeltScrollSpeed * dt;
    if (warningBelt) {
        float x = float(int(std::trunc(0.1f * beltScroll)) % kBeltWidth);
        warningBelt->setTextureRect({x, 0, float(kBeltWidth), float(kBeltHeight)});
    }
    WaitTime -= dt;
    // At or below zero: a countdown landing on exactly 0 must still bring the giant in.
    if (WaitTime > 0) return;
    for (eng::Sprite** s : {&warningSprite, &warningBelt}) {
        if (*s) (*s)->removeFromParent(true);
        *s = nullptr;
    }
    float W = OrvGlobal::shared()->visibleSize.width;
    float standY = playerNodePos().y + kStandHeight;
    setPosition(W + kAppearBeyond, standY);
    rightEdge = skeleton->boundingBox().maxX();
    State = drawState(2);

    skeleton->setMix("walk", "breath", kMixTime);
    skeleton->setMix("walk_back", "breath", kMixTime);
    skeleton->setMix("jump", "walk_back", kMixTime);
    skeleton->setAnimation("walk", false);
    skeleton->addAnimation("walk", false);
    skeleton->addAnimation("breath", true);
    float walk = skeleton->animationDuration("walk");
    runAction(eng::MoveTo::create(2 * walk, Vec2(W - rightEdge, standY)));
    // Replaces the entry time from init. With a walk of 1 second and a breath of 2, the move takes
    // 2 seconds and the entry 2 + 2 + 0.5 = 4.5.
    EnterTime = 2 * walk + skeleton->animationDuration("breath") + kEntryRest;
}

void BossChengShi::enterPhase(float dt) {
    EnterTime -= dt;
    if (EnterTime > 0) return;
    if (GameBgLayer* bg = GameBgLayer::shared()) bg->setIsStop(true);
    CanBeHurt = true;
    CanMoveNormal = true;
}

void BossChengShi::runState(float dt) {
    // Exactly 0 marks a state that has not begun, so startState runs once for it; a new draw must
    // therefore come with the reset to 0 below.
    if (stateTime == 0) startState();
    stateTime += dt;
    if (stateTime > kStateTime[State]) {
        stateTime = 0;
        State = drawState(4);
        checkState();
    }
}

void BossChengShi::startState() {
    switch (State) {
        case ChengShiShoot:
            shootBall();
            break;
        case ChengShiJump:
            jumpTimer = 0;
            shootSkyRocket();
            break;
        case ChengShiWalk:
            startWalk("walk", -kWalkDistance, true);
            break;
        case ChengShiWalkBack:
            startWalk("walk_back", kWalkDistance, false);
            break;
    }
}

void BossChengShi::startWalk(const char* animation, float dx, bool forward) {
    walkTimer = 0;
    skeleton->setAnimation(animation, false);
    skeleton->addAnimation("breath", true);
    // The move's 1.9 seconds fit inside both walk states, 4.3 and 2.4 seconds long, so it is over
    // before the next state starts.
    runAction(eng::MoveBy::create(kWalkMoveTime, Vec2(dx, 0)));
    walkedForward = forward;
}

// Walks alternate, forward first, so a walk back undoes the 200 points gained and the giant does
// not drift across the field. The shot is never refused, which lets the loops end.
void BossChengShi::checkState() {
    while (jumpTimer < kJumpEvery && State == ChengShiJump) State = drawState(4);
    while (!walkedForward && State == ChengShiWalkBack) State = drawState(4);
    while (walkedForward && State == ChengShiWalk) State = drawState(4);
    // walkTimer restarts when a walk starts, so after a forward walk state of 4.3 seconds about
    // 2.7 more must pass before the next walk.
    while (walkTimer < kWalkEvery && (State == ChengShiWalk || State == ChengShiWalkBack))
        State = drawState(4);
}

// The int overload from the base only takes HP and reports; this one also carries out the death.
// It stops the boss's own actions as well as the figure's, or a walk under way would go on sliding
// the body. The true it returns tells the hit test to end.
bool BossChengShi::hurt(float amount) {
    bool killed = BossBase::hurt(int(std::trunc(amount)));
    if (!killed) return false;
    die();
    stopAllActions();
    if (skeleton) {
        skeleton->stopAllActions();
        skeleton->clearTracks();
    }
    // The figure stays frozen where it fell until the boss is removed.
    skeleton = nullptr;
    return true;
}
