// The tank's power mode: a full gauge (or an unlimited-mode scene change) buys a stretch of shielded,
// doubled top-level fire over a darkened, racing field.
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "game/audio/voice_con.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"

namespace {

constexpr float kStreakEvery = 0.1f;
// No new streaks in the last second, so none is left crossing the screen when the mode ends.
constexpr float kStreakQuietTime = 1.0f;
// A streak ends at 2047.5 - 2730 = -682.5. It covers 2184 units a second, so one started just
// before the quiet second is at about -136 when the mode ends.
constexpr float kStreakStartX = 2047.5f;
constexpr float kStreakTravel = -2730;
constexpr float kStreakTime = 1.25f;
constexpr int kMaskDepth = -1;
constexpr int kBannerDepth = 500;
constexpr float kBannerSlide = 1365;

}  // namespace

// The old timer is dropped first so that the new interval takes its place under the same name.
// Power mode uses this on entry to speed up the fire and on exit to restore it.
void Player::scheduleShootBall(float interval) {
    unschedule("shootBall");
    schedule([this](float dt) { shootBall(dt); }, "shootBall", interval);
}

// Starts power mode, which updatePowerKill then counts down and endPowerKill closes. Calling it
// while the mode is running restarts powerTime at its full length instead of adding to it.
void Player::powerKill() {
    flashScreen("game/2X2_red.png");
    _superBall(0);

    if (groundLight) {
        groundLight->setVisible(true);
        groundLight->setScale(tankId == 1 ? 1.2f : 1.0f);
    }

    const bool unlimited = OrvGlobal::shared()->isUnlimited;
    const float length = unlimited ? kUnlimitedPowerTime : kPowerTime;
    changToSuper(length);
    powerTime = length;
    // Level 3 is the highest index in tables of four levels. The boost timer is added to, so time
    // left from an earlier boost is kept.
    boostLevel[kWeaponBall] = 3;
    boostTimer[kWeaponBall] += unlimited ? kUnlimitedPowerBoostTime : kPowerBoostTime;

    energy = 0;
    isPowerKill = true;
    VoiceCon::shared()->playEffect("music/start.mp3");
    updateWeapon();

    eng::Node* field = playField();
    // A mask from a mode still running is taken away first; otherwise two would lie on top of each
    // other and darken the field twice.
    if (eng::Sprite* old = powerMask.get()) old->removeFromParent(true);
    powerMask.reset();
    eng::Sprite* mask = eng::Sprite::create("game/mask_black.png");
    mask->setScale(1024);
    mask->setOpacity(150);
    if (field) field->addChild(mask, kMaskDepth);
    powerMask = mask;

    showPowerBanner();
    scheduleShootBall(kPowerShootInterval);
}

// The banner waits 0.5 s off to the right, slides in within 0.2 s, holds for 2 s and slides out to
// the left, so it is gone after 2.9 s. Removing the layer takes the text with it.
void Player::showPowerBanner() {
    eng::Node* field = playField();
    if (!field) return;
    std::vector<std::string> names;
    for (int i = 1; i <= 7; ++i) names.push_back("text_burn" + std::to_string(i) + ".png");
    eng::Sprite* text = eng::Sprite::createWithFrameName(names.front());
    eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(names, 0.1f);
    if (!anim->frames().empty())
        text->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));

    eng::Layer* banner = eng::Layer::create();
    banner->setPosition(OrvGlobal::shared()->screenCenter + Vec2(kBannerSlide, 100));
    banner->addChild(text);
    field->addChild(banner, kBannerDepth);
    banner->runAction(eng::Sequence::create({
        eng::Delay::create(0.5f),
        eng::MoveBy::create(0.2f, Vec2(-kBannerSlide, 0)),
        eng::Delay::create(2.0f),
        eng::MoveBy::create(0.2f, Vec2(-kBannerSlide, 0)),
        eng::Call::createWithTarget(&Player::clearSprite),
    }));
}

// Must be called with the elapsed time while the mode runs. It starts at most one streak per call,
// however long the step was.
void Player::updatePowerKill(float dt) {
    streakTimer += dt;
    if (streakTimer > kStreakEvery && powerTime > kStreakQuietTime) {
        streakTimer = 0;
        startLightStreak();
    }
    powerTime -= dt;
    if (powerTime <= 0) endPowerKill();
}

// Each streak gets a random height and removes itself at the end of its run, so nobody has to keep
// track of it.
void Player::startLightStreak() {
    eng::Node* field = playField();
    if (!field) return;
    eng::Sprite* streak = eng::Sprite::createWithFrameName("effect_light.png");
    streak->setPosition(kStreakStartX, VisualRandom::range(0, 768));
    field->addChild(streak, 0);
    streak->runAction(eng::Sequence::create({eng::MoveBy::create(kStreakTime, Vec2(kStreakTravel, 0)),
                                             eng::Call::createWithTarget(&Player::clearSprite)}));
}

// Takes back the light, the mask and the fire rate. The ball boost is not touched here, as it has
// its own timer.
void Player::endPowerKill() {
    powerTime = 0;
    isPowerKill = false;
    // A parting volley.
    _superBall(0);
    if (groundLight) groundLight->setVisible(false);
    if (eng::Sprite* mask = powerMask.get()) mask->removeFromParent(true);
    powerMask.reset();
    scheduleShootBall(kShootBallInterval);
}
