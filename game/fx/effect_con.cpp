/*
 * Plays short frame animations and smoke, and tidies them up by polling. A frame effect resolves
 * its names into the shared `frames` list, builds a sprite from it, starts the animation and then
 * joins `effects`; smoke joins `particles`. Both lists hold references, and update() drops an
 * entry once its actions or its emitter have stopped. `frames` is scratch space that the next
 * effect overwrites, so it must be filled right before use and found non-empty.
 */
#include "game/fx/effect_con.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/particle/particle_config_cache.h"
#include "game/audio/voice_con.h"
#include "game/bullets/bullet_con.h"
#include "game/core/game_random.h"
#include "game/core/play_field.h"
#include "game/core/world.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSmoke = "game/smoke.plist";
}  // namespace

EffectCon* EffectCon::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->effects) {
        w->effects.reset(new EffectCon());
        w->effects->init();
    }
    return w->effects.get();
}

EffectCon* EffectCon::existing() {
    GameWorld* w = GameWorld::active();
    return w ? w->effects.get() : nullptr;
}

void EffectCon::preload() {
    auto* loader = Common::QalPlistLoader::GetInstance();
    loader->AddPlist("game/effect.plist", true);
    loader->AddPlist("game/effect_tanke_explode.plist", true);
    eng::ParticleConfigCache::preload(kSmoke);
}

bool EffectCon::init() {
    // Loaded already when the game scene preloaded; a manager outside a game loads here.
    preload();
    return true;
}

// The reference points into names_, which may move its entries when a new pattern is added, so use
// it up before asking for another. The format pointer itself is stored, so it must outlive the
// manager, as a literal does.
const std::vector<std::string>& EffectCon::frameNames(const char* format, int count) {
    // Patterns are literals: a handful, told apart by their address.
    for (const Names& n : names_)
        if (n.format == format && n.count == count) return n.names;
    Names& made = names_.emplace_back(Names{format, count, {}});
    char name[128];
    // Numbering starts at 1: misile_normal_explode%d.png with count 5 gives
    // misile_normal_explode1.png to misile_normal_explode5.png.
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, format, i);
        made.names.emplace_back(name);
    }
    return made.names;
}

bool EffectCon::collectFrames(const char* format, int count) {
    frames.clear();
    for (const std::string& name : frameNames(format, count)) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(name);
        if (!f) {
            eng::log("EffectCon: frame %s not found", name.c_str());
            eng::AssetErrors::add();
            // A gap in the sheet shortens the animation instead of cancelling it; with none found
            // the caller draws nothing.
            continue;
        }
        frames.emplace_back(f);
    }
    return !frames.empty();
}

// Needs a non-empty `frames`, since list.front() has no meaning otherwise; callers return early
// when collectFrames() fails.
eng::Sprite* EffectCon::animatedSprite(float secondsPerFrame, eng::IntervalAction* leadIn) {
    std::vector<eng::SpriteFrame*> list;
    for (auto& f : frames) list.push_back(f.get());
    eng::FrameAnimation* anim = eng::FrameAnimation::create(list, secondsPerFrame);
    eng::Sprite* s = eng::Sprite::createWithFrame(list.front());
    eng::IntervalAction* play = eng::PlayAnimation::create(anim);
    // The lead-in shares one sequence with the animation, so the action count stays above zero
    // during the delay and update() keeps the sprite.
    s->runAction(leadIn ? eng::Sequence::create({leadIn, play}) : play);
    return s;
}

// Expects the sprite's action to be running already: update() would remove one without actions on
// its next pass.
void EffectCon::addEffect(eng::Sprite* s, eng::Node* parent, int depth, Vec2 position) {
    parent->addChild(s, depth);
    s->setPosition(position);
    effects.emplace_back(s);
}

void EffectCon::explode(const char* format, int count, float secondsPerFrame, float scale, Vec2 position) {
    if (!collectFrames(format, count)) return;
    eng::Sprite* s = animatedSprite(secondsPerFrame, nullptr);
    s->setScale(scale);
    addEffect(s, PlayField::layer(), 10, position);
}

void EffectCon::enemyNormalExplode(Vec2 position) {
    explode("enemy_normal_explode%d.png", 5, 0.1f, 1, position);
}
void EffectCon::planeDie(Vec2 position) {
    enemyNormalExplode(position);
}
void EffectCon::groundBomb(Vec2 position) {
    explode("enemy_ground_explode%d.png", 5, 0.1f, 1.5f, position);
}
void EffectCon::sandanNormalExplode(Vec2 position) {
    explode("sandan_normal_explode%d.png", 5, 0.1f, 1, position);
}
void EffectCon::misileNormalExplode(Vec2 position) {
    explode("misile_normal_explode%d.png", 5, 0.1f, 1, position);
}
void EffectCon::playerDie(Vec2 position) {
    explode("tanke_explode%d.png", 25, 0.05f, 2.0f, position);
}

void EffectCon::delayedPicture(const char* format, int count, Vec2 position, float delay, float scaleX,
                               float scaleY) {
    if (!collectFrames(format, count)) return;
    // A zero-length ScaleTo acts as a switch: the sprite waits at scale 0, then takes its full
    // size just as the animation begins.
    eng::IntervalAction* leadIn =
        eng::Sequence::create({eng::Delay::create(delay), eng::ScaleTo::create(0, scaleX, scaleY)});
    eng::Sprite* s = animatedSprite(0.08f, leadIn);
    s->setScale(0);
    addEffect(s, PlayField::layer(), 2, position);
}

void EffectCon::superLight(Vec2 position, float delay) {
    delayedPicture("shandian%d.png", 5, position, delay, 1.0f, 1.1f);
}

void EffectCon::superBomb(Vec2 position, float delay) {
    delayedPicture("hedantexiao%d.png", 8, position, delay, 2.0f, 2.0f);
}

void EffectCon::BossDie(Vec2 position, float delay, eng::Node* parent) {
    // Drawn and played ahead of the parent check, so the sound is heard even when there is nowhere
    // to show the explosion.
    float u = VisualRandom::unit15();
    VoiceCon::shared()->playEffect(u < 0.5f ? "wav/destroy.mp3" : "wav/expl_medium.mp3");
    if (!parent) {
        eng::log("EffectCon::BossDie: no parent to explode on");
        return;
    }
    if (!collectFrames("enemy_normal_explode%d.png", 5)) return;
    std::vector<eng::SpriteFrame*> list;
    for (auto& f : frames) list.push_back(f.get());
    // No frame until the animation starts: nothing shows during the delay.
    eng::Sprite* s = eng::Sprite::create();
    s->runAction(eng::Sequence::create(
        {eng::Delay::create(delay), eng::PlayAnimation::create(eng::FrameAnimation::create(list, 0.1f))}));
    addEffect(s, parent, 40, position);
}

void EffectCon::smoke(Vec2 position) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(kSmoke);
    if (!p) return;
    p->setAutoRemoveOnFinish(true);
    p->setPosition(position);
    // With no projectile layer the system is listed only, and the next update drops it.
    if (eng::Node* layer = BulletCon::sideLayer()) layer->addChild(p, -1);
    particles.emplace_back(p);
}

void EffectCon::smokeForever(Vec2 position) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(kSmoke);
    if (!p) return;
    p->setDuration(-1);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(position);
    PlayField::layer()->addChild(p, -1);
    particles.emplace_back(p);
}

void EffectCon::smokeOnParent(eng::Node* node) {
    if (!node) return;
    eng::ParticleSystem* p = eng::ParticleSystem::create(kSmoke);
    if (!p) return;
    p->setAutoRemoveOnFinish(true);
    // Adds one level of parent: a node at (10, 20) under a parent at (300, 100) smokes at (310,
    // 120). The smoke hangs on the play field, so it stays there when the node moves on.
    Vec2 at = node->position();
    if (node->parent()) at = at + node->parent()->position();
    p->setPosition(at);
    PlayField::layer()->addChild(p, 99);
    particles.emplace_back(p);
}

void EffectCon::update(float) {
    // Walks backwards, so erasing entry i shifts only entries already looked at.
    for (int i = int(effects.size()) - 1; i >= 0; --i) {
        eng::Sprite* s = effects[size_t(i)].get();
        if (s->runningActionCount() != 0) continue;
        s->removeFromParent(true);
        effects.erase(effects.begin() + i);
    }
    for (int i = int(particles.size()) - 1; i >= 0; --i) {
        eng::ParticleSystem* p = particles[size_t(i)].get();
        if (p->isRunning()) continue;
        // Only children are removed here; leaving the scene is left to the auto-remove flag set
        // when the system was made.
        p->removeAllChildren(true);
        particles.erase(particles.begin() + i);
    }
}

// Detaches the nodes while the lists still hold them, then lets go. names_ is left alone, as it
// does not depend on what is on screen.
void EffectCon::clear() {
    for (int i = int(effects.size()) - 1; i >= 0; --i) effects[size_t(i)]->removeFromParent(true);
    for (int i = int(particles.size()) - 1; i >= 0; --i) particles[size_t(i)]->removeFromParent(true);
    effects.clear();
    particles.clear();
}
