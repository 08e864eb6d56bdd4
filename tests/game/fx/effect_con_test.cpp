/*
 * Checks the explosions, skill pictures and smoke that EffectCon puts on screen: the frame shown,
 * the parent node, the playing time and the moment a list lets go of them. The fixture enters a
 * game and stops in its start banner, where the scene leaves the effects alone. Time then has two
 * handles: seconds() moves the actions on, while fx->update() drops what has ended from the lists.
 * A test that runs long has to keep the banner up, or the scene's own frame step does the
 * dropping. The final test lets the banner end on purpose and hands the effects over to the scene.
 */
#include "game/fx/effect_con.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/render/sprite_frame.h"
#include "game/bullets/bullet_con.h"
#include "tests/app/game_fixture.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

// A running game held in its start banner: the scene does not drive the effects then, so the test does.
class EffectConScenario : public ih_test::GameWorld {
  protected:
    // Order matters: the frame cache is emptied before init() loads the pictures, and the game
    // starts only after both. A failed assertion here keeps the test body from running, so fx is
    // not used while it is still null.
    void SetUp() override {
        GameWorld::SetUp();
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        EffectCon::shared()->init();
        // Silent mode keeps a record of what would have been played, which the BossDie test
        // counts.
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
        game = startGame(2);
        ticks(1);
        ASSERT_EQ(gameState, gsIntro);
        fx = EffectCon::shared();
        // The manager is shared by all tests, so each one begins with empty lists.
        fx->clear();
    }
    void TearDown() override {
        // The game's effects go with its world when a test leaves the game.
        EffectCon::shared()->clear();
        // A static that one test points at a node of its own game; it is reset before that game
        // goes.
        BulletCon::previewLayer = nullptr;
        GameWorld::TearDown();
    }
    // Keeps the start banner up, so the scene leaves the effects to the test.
    void holdBanner() { game->startTimer = 0; }
    // A picture missing from the cache gives false, so a check fails on it instead of comparing
    // against null.
    static bool shows(const eng::RefPtr<eng::Sprite>& s, const std::string& frame) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(frame);
        return f && s->showsFrame(f);
    }
    GameScene* game = nullptr;
    EffectCon* fx = nullptr;
};

TEST_F(EffectConScenario, EveryExplosionPlaysItsFramesOnceOnTheScene) {
    struct Case {
        const char* name;
        std::function<void(EffectCon*, Vec2)> play;
        const char* first;
        const char* last;
        // Whole playing time: 0.5 s over five frames is 0.1 s a frame, and the tank's 1.25 s over
        // 25 frames is 0.05 s.
        float seconds;
        float scale;
    };
    const Case cases[] = {
        {"enemyNormalExplode", &EffectCon::enemyNormalExplode, "enemy_normal_explode1.png",
         "enemy_normal_explode5.png", 0.5f, 1},
        {"planeDie", &EffectCon::planeDie, "enemy_normal_explode1.png", "enemy_normal_explode5.png", 0.5f, 1},
        {"groundBomb", &EffectCon::groundBomb, "enemy_ground_explode1.png", "enemy_ground_explode5.png", 0.5f,
         1.5f},
        {"sandanNormalExplode", &EffectCon::sandanNormalExplode, "sandan_normal_explode1.png",
         "sandan_normal_explode5.png", 0.5f, 1},
        {"misileNormalExplode", &EffectCon::misileNormalExplode, "misile_normal_explode1.png",
         "misile_normal_explode5.png", 0.5f, 1},
        {"playerDie", &EffectCon::playerDie, "tanke_explode1.png", "tanke_explode25.png", 1.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each pass: the six cases take about 5 * 0.55 + 1.3 = 4.05 s together, enough
        // for the banner to run out and the scene to start dropping effects itself.
        holdBanner();
        c.play(fx, {300, 200});
        ASSERT_EQ(fx->effects.size(), 1u);
        // This extra reference keeps the sprite readable after the update has taken it off the
        // list.
        eng::RefPtr<eng::Sprite> s = fx->effects[0];
        EXPECT_EQ(s->parent(), game);
        EXPECT_EQ(s->localZ(), 10);
        EXPECT_EQ(s->position(), Vec2(300, 200));
        EXPECT_FLOAT_EQ(s->scaleX(), c.scale);
        EXPECT_TRUE(shows(s, c.first));
        // Looks 0.05 s before the end and then 0.05 s after it; for a 0.5 s explosion that is 0.45
        // s and 0.55 s.
        seconds(c.seconds - 0.05f);
        EXPECT_GT(s->runningActionCount(), 0);
        seconds(0.1f);
        // Played out: it keeps its last frame until the next update drops it.
        EXPECT_EQ(s->runningActionCount(), 0);
        EXPECT_TRUE(shows(s, c.last));
        EXPECT_EQ(s->parent(), game);
        fx->update(1.0f / 60);
        EXPECT_TRUE(fx->effects.empty());
        EXPECT_EQ(s->parent(), nullptr);
        fx->clear();
    }
}

TEST_F(EffectConScenario, DelayedSkillPicturesStayInvisibleUntilTheirDelay) {
    struct Case {
        const char* name;
        std::function<void(EffectCon*, Vec2, float)> play;
        const char* first;
        // Playing time after the delay: 0.4 s for superLight and 0.64 s for superBomb.
        float sx, sy, seconds;
    };
    const Case cases[] = {
        {"superLight", &EffectCon::superLight, "shandian1.png", 1.0f, 1.1f, 5 * 0.08f},
        {"superBomb", &EffectCon::superBomb, "hedantexiao1.png", 2.0f, 2.0f, 8 * 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdBanner();
        c.play(fx, {500, 384}, 0.5f);
        ASSERT_EQ(fx->effects.size(), 1u);
        eng::RefPtr<eng::Sprite> s = fx->effects[0];
        EXPECT_EQ(s->localZ(), 2);
        EXPECT_TRUE(shows(s, c.first));
        // Still inside the 0.5 s delay. The first frame is already set, so it is the zero scale
        // that hides the picture.
        seconds(0.45f);
        EXPECT_FLOAT_EQ(s->scaleX(), 0);
        EXPECT_FLOAT_EQ(s->scaleY(), 0);
        seconds(0.1f);
        EXPECT_FLOAT_EQ(s->scaleX(), c.sx);
        EXPECT_FLOAT_EQ(s->scaleY(), c.sy);
        // A step of zero seconds tests the dropping rule alone; at 0.55 s the pictures are still
        // playing and have to stay listed.
        fx->update(0);
        EXPECT_EQ(fx->effects.size(), 1u) << "removed before the whole sequence ran";
        // With superLight this reaches 0.95 s, just past the 0.5 s delay plus 0.4 s of play.
        seconds(c.seconds);
        fx->update(0);
        EXPECT_TRUE(fx->effects.empty());
    }
}

TEST_F(EffectConScenario, BossDieSoundsAtOnceAndExplodesAfterTheDelayOnItsParent) {
    eng::Node* wreck = eng::Node::create();
    wreck->setPosition(400, 500);
    game->addChild(wreck);
    const eng::AudioRecord& rec = *eng::AudioEngine::shared().silentRecord();
    fx->BossDie({10, 20}, 0.5f, wreck);
    // Either sound will do, but the two counts together must be exactly one.
    EXPECT_EQ(rec.effectPlayCount("wav/destroy.mp3") + rec.effectPlayCount("wav/expl_medium.mp3"), 1);
    ASSERT_EQ(fx->effects.size(), 1u);
    eng::RefPtr<eng::Sprite> s = fx->effects[0];
    EXPECT_EQ(s->parent(), wreck);
    EXPECT_EQ(s->localZ(), 40);
    EXPECT_EQ(s->position(), Vec2(10, 20));
    // Here the delay is hidden by having no frame at all, unlike the skill pictures, which use
    // zero scale.
    EXPECT_EQ(s->frame(), nullptr);
    seconds(0.45f);
    EXPECT_EQ(s->frame(), nullptr) << "visible during the delay";
    seconds(0.1f);
    EXPECT_TRUE(shows(s, "enemy_normal_explode1.png"));
    // The wreck goes first: the explosion goes with it and the next update forgets it.
    wreck->removeFromParent(true);
    fx->update(0);
    EXPECT_TRUE(fx->effects.empty());
}

TEST_F(EffectConScenario, SmokeWithoutAProjectileLayerIsListedButNeverShown) {
    BulletCon::_layer = nullptr;
    BulletCon::previewLayer = nullptr;
    fx->smoke({100, 100});
    ASSERT_EQ(fx->particles.size(), 1u);
    EXPECT_EQ(fx->particles[0]->parent(), nullptr);
    // No time has passed, so the smoke is dropped for having no place on screen and not for its
    // age.
    fx->update(0);
    EXPECT_TRUE(fx->particles.empty());
}

TEST_F(EffectConScenario, SmokeGoesOnTheProjectileLayerOrThePreviewLayer) {
    fx->smoke({100, 100});
    ASSERT_EQ(fx->particles.size(), 1u);
    EXPECT_EQ(fx->particles[0]->parent(), game);
    EXPECT_EQ(fx->particles[0]->localZ(), -1);
    EXPECT_TRUE(fx->particles[0]->isAutoRemoveOnFinish());

    eng::Node* preview = eng::Node::create();
    game->addChild(preview);
    // With the projectile layer gone the smoke has to fall back to the preview layer.
    BulletCon::_layer = nullptr;
    BulletCon::previewLayer = preview;
    fx->smoke({50, 60});
    ASSERT_EQ(fx->particles.size(), 2u);
    EXPECT_EQ(fx->particles[1]->parent(), preview);
    EXPECT_EQ(fx->particles[1]->position(), Vec2(50, 60));
    // The layer is a static shared with the projectile code, so it is put back before the game is
    // torn down.
    BulletCon::_layer = game;
}

TEST_F(EffectConScenario, ForeverSmokeStaysUntilCleared) {
    fx->smokeForever({200, 300});
    ASSERT_EQ(fx->particles.size(), 1u);
    eng::ParticleSystem* p = fx->particles[0].get();
    EXPECT_EQ(p->parent(), game);
    EXPECT_EQ(p->localZ(), -1);
    // A duration of -1 means the emitter never stops by itself.
    EXPECT_FLOAT_EQ(p->duration(), -1);
    // The banner ends after about four of these seconds, so the smoke also has to outlast the
    // scene's own updates.
    seconds(20);
    fx->update(0);
    ASSERT_EQ(fx->particles.size(), 1u);
    EXPECT_TRUE(p->isRunning());
    // clear() lets go of the list's reference; this one keeps p valid for the last check.
    eng::RefPtr<eng::ParticleSystem> keep(p);
    fx->clear();
    EXPECT_TRUE(fx->particles.empty());
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(EffectConScenario, SmokeOnAPartStandsWhereThePartIsOnScreen) {
    eng::Node* boss = eng::Node::create();
    boss->setPosition(600, 500);
    eng::Node* part = eng::Node::create();
    part->setPosition(-40, 30);
    boss->addChild(part);
    game->addChild(boss);
    fx->smokeOnParent(part);
    ASSERT_EQ(fx->particles.size(), 1u);
    // The smoke hangs on the game and not on the part, so the offsets are added up: 600 - 40 = 560
    // and 500 + 30 = 530.
    EXPECT_EQ(fx->particles[0]->position(), Vec2(560, 530));
    EXPECT_EQ(fx->particles[0]->parent(), game);
    EXPECT_EQ(fx->particles[0]->localZ(), 99);
}

TEST_F(EffectConScenario, ClearTakesEverythingOffTheScreen) {
    fx->enemyNormalExplode({1, 1});
    fx->groundBomb({2, 2});
    fx->smokeForever({3, 3});
    ASSERT_EQ(fx->effects.size(), 2u);
    ASSERT_EQ(fx->particles.size(), 1u);
    eng::RefPtr<eng::Sprite> a = fx->effects[0];
    eng::RefPtr<eng::ParticleSystem> p = fx->particles[0];
    fx->clear();
    EXPECT_TRUE(fx->effects.empty());
    EXPECT_TRUE(fx->particles.empty());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(p->parent(), nullptr);
    // The scratch frames of the last request are kept.
    EXPECT_EQ(fx->frames.size(), 5u);
}

TEST_F(EffectConScenario, TheGameSceneDrivesAndClearsTheEffects) {
    // Long enough for the banner to end, after which the scene updates the effects.
    seconds(4.2f);
    ASSERT_EQ(gameState, gsPlaying);
    fx->sandanNormalExplode({10, 10});
    seconds(0.6f);
    EXPECT_TRUE(fx->effects.empty()) << "the frame step drops played-out effects";
    fx->smokeForever({5, 5});
    ASSERT_EQ(fx->particles.size(), 1u);
    // A weak pointer does not keep the smoke alive, so it turns null once the last owner has let
    // go.
    eng::WeakPtr<eng::ParticleSystem> smoke(fx->particles[0].get());
    eng::Director::get().replaceScene(eng::Scene::create());
    ticks(1);
    EXPECT_EQ(smoke.get(), nullptr) << "leaving the game clears them: nothing holds the smoke any more";
    EXPECT_TRUE(EffectCon::shared()->particles.empty()) << "and what comes next starts without them";
}

}  // namespace
