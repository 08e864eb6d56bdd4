#pragma once
#include <string>
#include <vector>

#include "engine/action/interval_action.h"
#include "engine/base/ref.h"
#include "engine/particle/particle_system.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"

using eng::Vec2;

// One-shot explosion animations and smoke on the game scene, removed once they have played out.
// One per world (game/core/world.h); a game empties its lists when it leaves.
class EffectCon {
  public:
    static EffectCon* shared();
    // The world's manager when it was built, else null: leaving a game without an explosion builds
    // nothing just to clear it.
    static EffectCon* existing();
    // Loads the sheets and particle descriptions the effects draw from, so that no explosion loads
    // anything during play.
    static void preload();
    bool init();

    void enemyNormalExplode(Vec2 position);
    void planeDie(Vec2 position);
    void groundBomb(Vec2 position);
    void sandanNormalExplode(Vec2 position);
    void misileNormalExplode(Vec2 position);
    void playerDie(Vec2 position);
    // Stay invisible (scale 0) for `delay` seconds, then play.
    void superLight(Vec2 position, float delay);
    void superBomb(Vec2 position, float delay);
    // Plays its sound at once and the explosion after `delay`, on `parent` in its space.
    void BossDie(Vec2 position, float delay, eng::Node* parent);

    void smoke(Vec2 position);
    void smokeForever(Vec2 position);
    void smokeOnParent(eng::Node* node);

    // Drops what has finished.
    void update(float dt);
    // Takes everything off the screen and empties the lists.
    void clear();

    std::vector<eng::RefPtr<eng::Sprite>> effects;
    std::vector<eng::RefPtr<eng::ParticleSystem>> particles;
    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;

  private:
    EffectCon() = default;
    // Refills `frames` from a name pattern with one %d, 1..count; false when none of them exists.
    bool collectFrames(const char* format, int count);
    // The frame names of a pattern, made once: a kill asks for them again and again.
    const std::vector<std::string>& frameNames(const char* format, int count);
    struct Names {
        const char* format;
        int count;
        std::vector<std::string> names;
    };
    std::vector<Names> names_;
    // The first frame, running the collected frames once after an optional lead-in.
    eng::Sprite* animatedSprite(float secondsPerFrame, eng::IntervalAction* leadIn);
    void addEffect(eng::Sprite* s, eng::Node* parent, int depth, Vec2 position);
    void explode(const char* format, int count, float secondsPerFrame, float scale, Vec2 position);
    void delayedPicture(const char* format, int count, Vec2 position, float delay, float scaleX,
                        float scaleY);
};
