/*
 * Builds the sprites, frame animations and smoke trails that several bullets are assembled from.
 * Numbered frame names are the common base: both animation helpers expand a pattern into a list
 * first. The missile builder combines a body, a looping flame and a trail, and hands the last two
 * back through its reference parameters.
 */
#include "game/bullets/bullet_parts.h"

#include <cstdio>
#include <vector>

#include "engine/action/actions.h"
#include "game/bullets/bullet_base.h"
#include "game/bullets/bullet_con.h"

namespace bullet_parts {

namespace {
// The format must hold exactly one integer placeholder. "track_ejection%d.png" with count 5 gives
// track_ejection1.png to track_ejection5.png.
std::vector<std::string> frameNames(const char* format, int count) {
    std::vector<std::string> names;
    char name[128];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, format, i);
        names.emplace_back(name);
    }
    return names;
}
}  // namespace

// count must be at least 1, since the first name also creates the sprite.
eng::Sprite* loopingSprite(const char* format, int count, float secondsPerFrame) {
    std::vector<std::string> names = frameNames(format, count);
    eng::Sprite* s = eng::Sprite::createWithFrameName(names.front());
    eng::FrameAnimation* anim = eng::FrameAnimation::createFromNames(names, secondsPerFrame);
    // With no frames found there is nothing to loop, and the sprite stays a still picture.
    if (!anim->frames().empty()) s->runAction(eng::RepeatForever::create(eng::PlayAnimation::create(anim)));
    return s;
}

eng::IntervalAction* playOnce(const char* format, int count, float secondsPerFrame) {
    return eng::PlayAnimation::create(
        eng::FrameAnimation::createFromNames(frameNames(format, count), secondsPerFrame));
}

// Returns null if the particle system cannot be created, and a trail without a parent if there is
// no side layer. The caller has to move the trail and remove it.
eng::ParticleSystem* addTrail(Vec2 position) {
    eng::ParticleSystem* trail = eng::ParticleSystem::create("game/rocket_fire.plist");
    if (!trail) return nullptr;
    trail->setPosition(position);
    if (eng::Node* layer = BulletCon::sideLayer()) layer->addChild(trail, -1);
    return trail;
}

void buildEnemyMissile(BulletBase& missile, eng::Sprite*& flame, eng::RefPtr<eng::ParticleSystem>& trail) {
    eng::Sprite* body = eng::Sprite::createWithFrameName("enemy_weapon_track.png");
    missile.addChild(body, 0);
    missile.sprite = body;
    flame = loopingSprite("track_ejection%d.png", 5, 0.1f);
    flame->setPosition(0, -30);
    missile.addChild(flame, 40);
    trail = addTrail(missile.position() + Vec2(0, 30));
    missile.damage = 2;
    missile.HP = 5;
    missile.radius = (body->contentSize().width + body->contentSize().height) / 5;
}

}  // namespace bullet_parts
