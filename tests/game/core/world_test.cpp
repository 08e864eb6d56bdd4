/*
 * Checks who owns the state of a running game. The managers for bullets, enemies, bosses and the
 * rest are facades over the current GameWorld, so making another world current switches what they
 * all show. The tests fill a world through the facades, then switch, drop or replace it and look
 * at both the world's own fields and the facades. Weak pointers show when objects really die.
 * Using the facades with no world in place brings up a loose one, which a starting game drops in
 * favour of its own.
 */
#include "game/core/world.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_engine.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/enemies/enemy_con.h"
#include "game/fx/effect_con.h"
#include "game/fx/lianji_con.h"
#include "game/level/level_con.h"
#include "game/pickups/box_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "tests/app/game_fixture.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

// The base class is a test fixture that is also called GameWorld and hides the game's type inside
// these tests, hence the leading :: wherever the real world is meant.
class GameWorldScenario : public ih_test::GameWorld {
  protected:
    void SetUp() override {
        ih_test::GameWorld::SetUp();
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        // Silent audio lets effects and explosions be triggered without sound output.
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
        eng::Director::get().runWithScene(eng::Scene::create());
        // One tick lets the director put the new scene on screen before runningScene is asked for
        // it.
        ticks(1);
        layer = eng::Node::create();
        eng::Director::get().runningScene()->addChild(layer.get());
    }
    void TearDown() override {
        // The layer leaves the scene and loses this reference before the base fixture takes the
        // rest down.
        layer->removeFromParent(true);
        layer.reset();
        ih_test::GameWorld::TearDown();
    }

    // Puts one of everything a game owns into the current world.
    void fill() {
        // The three spawning managers need their layer first. The assertions stop the filling at
        // the first failure, but only leave this function, not the test that called it.
        ASSERT_TRUE(BulletCon::init(layer.get()));
        ASSERT_TRUE(EnemyCon::init(layer.get()));
        ASSERT_TRUE(BossCon::init(layer.get()));
        ASSERT_NE(BulletCon::spawnBullet(tbulletBall, {300, 300}, 0, oPlayer), nullptr);
        ASSERT_NE(EnemyCon::spawnEnemy(tEnemyHZJ, 90, {400, 500}), nullptr);
        ASSERT_NE(BossCon::spawnBoss(tBossPingyuan, 0, {600, 900}), nullptr);
        ASSERT_NE(BoxCon::shared()->spwanBox(3, {500, 500}), nullptr);
        // The first argument is the number of coins: the ownership test later counts three.
        CoinCon::shared()->addCoin(3, {200, 200}, 30);
        EffectCon::shared()->enemyNormalExplode({100, 100});
        LianJiCon::shared()->killEnemy();
        LevelCon::shared()->setSceneLeve(2, 1);
        ASSERT_NE(Player::shared(), nullptr);
    }
    // The current world's managers hold nothing.
    static void expectEmpty() {
        // The order matters little for the lists, but the combo, level and tank are asked through
        // exists and current, which report what is there, before the shared calls further down are
        // made.
        EXPECT_TRUE(BulletCon::bullets.empty());
        EXPECT_EQ(BulletCon::_layer, nullptr);
        EXPECT_TRUE(EnemyCon::enemys.empty());
        EXPECT_EQ(EnemyCon::_layer, nullptr);
        EXPECT_TRUE(BossCon::bosses.empty());
        EXPECT_EQ(BossCon::_layer, nullptr);
        EXPECT_EQ(BossCon::m_bloodSurface.get(), nullptr);
        EXPECT_FALSE(LianJiCon::exists());
        EXPECT_EQ(LevelCon::current(), nullptr);
        EXPECT_EQ(Player::current(), nullptr);
        EXPECT_TRUE(BoxCon::shared()->boxes.empty());
        EXPECT_TRUE(CoinCon::shared()->coins.empty());
        EXPECT_TRUE(EffectCon::shared()->effects.empty());
    }

    // The fixture's own reference keeps the layer usable even when a scene that held it goes away.
    eng::RefPtr<eng::Node> layer;
};

TEST_F(GameWorldScenario, TheManagersWorkOnTheCurrentWorldAndAFreshWorldStartsEmpty) {
    auto first = std::make_unique<::GameWorld>();
    first->makeCurrent();
    fill();
    // The same objects are seen from both sides: here through the world's own fields, further down
    // through the facades.
    EXPECT_EQ(first->bullets.size(), 1u);
    EXPECT_EQ(first->enemys.size(), 1u);
    EXPECT_EQ(first->bosses.size(), 1u);
    EXPECT_EQ(first->bulletLayer, layer.get());
    ASSERT_NE(first->boxes, nullptr);
    EXPECT_EQ(first->boxes->boxes.size(), 1u);
    ASSERT_NE(first->coins, nullptr);
    EXPECT_EQ(first->coins->coins.size(), 3u);
    EXPECT_NE(first->combo, nullptr);
    EXPECT_NE(first->level, nullptr);
    EXPECT_NE(first->tank, nullptr);
    EXPECT_EQ(BulletCon::bullets.size(), 1u);
    EXPECT_EQ(LevelCon::current(), first->level.get());

    auto second = std::make_unique<::GameWorld>();
    // From here the facades must show the second world, while the first stays alive and filled in
    // the background.
    second->makeCurrent();
    expectEmpty();
    EXPECT_NE(BoxCon::shared(), first->boxes.get());
    EXPECT_EQ(first->bullets.size(), 1u) << "the other world keeps its own";

    // Destroying the current world makes the earlier one current again, with its contents as they
    // were.
    second.reset();
    EXPECT_EQ(::GameWorld::active(), first.get()) << "a dropped world hands back to the one before";
    EXPECT_EQ(BulletCon::bullets.size(), 1u);
}

TEST_F(GameWorldScenario, ADroppedWorldLetsGoOfEverythingItHeld) {
    auto world = std::make_unique<::GameWorld>();
    world->makeCurrent();
    fill();
    // Weak pointers watch the objects without keeping them alive, so they turn null exactly when
    // the last owner lets go.
    eng::WeakPtr<BulletBase> shot(BulletCon::bullets[0].get());
    eng::WeakPtr<EnemyBase> enemy(EnemyCon::enemys[0].get());
    eng::WeakPtr<Player> tank(Player::current());
    // Emptying the layer removes the scene's hold on the objects. What survives the tick is held
    // by the world alone, which makes the reset below the deciding step.
    layer->removeAllChildren(true);
    ticks(1);
    ASSERT_NE(shot.get(), nullptr) << "the lists hold their objects";
    ASSERT_NE(enemy.get(), nullptr);
    ASSERT_NE(tank.get(), nullptr) << "the world holds the tank";
    world.reset();
    EXPECT_EQ(shot.get(), nullptr);
    EXPECT_EQ(enemy.get(), nullptr);
    EXPECT_EQ(tank.get(), nullptr);
    // This has to be asked before expectEmpty, because touching the facades creates the loose
    // world that is checked afterwards.
    EXPECT_EQ(::GameWorld::active(), nullptr);
    // The facades carry on in a loose world of their own.
    expectEmpty();
    ASSERT_NE(::GameWorld::active(), nullptr);
    EXPECT_TRUE(::GameWorld::active()->isLoose());
}

TEST_F(GameWorldScenario, WithRunsOnAnotherWorldAndRestoresTheCurrentOne) {
    auto a = std::make_unique<::GameWorld>();
    auto b = std::make_unique<::GameWorld>();
    b->makeCurrent();
    // Neither world is current by accident: b was made current last, so a becomes current only for
    // the duration of the callback, and the layer set inside it must land in a and leave b without
    // one.
    a->with([&] {
        EXPECT_EQ(::GameWorld::current(), a.get());
        ASSERT_TRUE(BulletCon::init(layer.get()));
    });
    EXPECT_EQ(::GameWorld::current(), b.get());
    EXPECT_EQ(a->bulletLayer, layer.get());
    EXPECT_EQ(b->bulletLayer, nullptr);
}

TEST_F(GameWorldScenario, AGameDropsTheLooseWorldAndOwnsItsOwnUntilItLeaves) {
    // No world has been made here, so the filling itself brings up the loose one.
    fill();
    ASSERT_TRUE(::GameWorld::active()->isLoose());
    GameScene* game = startGame(2);
    // The facades and the scene must agree on one world, and it must be the only one left;
    // otherwise objects from before the game could turn up in it.
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->world(), nullptr);
    EXPECT_EQ(::GameWorld::active(), game->world());
    EXPECT_EQ(::GameWorld::all().size(), 1u) << "the loose world is gone";
    // What was made outside the game is not the game's.
    EXPECT_TRUE(BoxCon::shared()->boxes.empty());
    EXPECT_TRUE(CoinCon::shared()->coins.empty());
    EXPECT_EQ(BulletCon::_layer, game);
    EXPECT_EQ(Player::current()->parent(), game);
    // Replacing the scene takes effect with the next tick, and the game's world must go along with
    // the scene.
    eng::Director::get().replaceScene(eng::Scene::create());
    ticks(1);
    EXPECT_TRUE(::GameWorld::all().empty()) << "the game took its world with it";
}

TEST_F(GameWorldScenario, EachGameBuildsItsOwnTankComboAndDirector) {
    startGame(1);
    ticks(2);
    // A weak pointer both proves that the old tank died and avoids holding it alive. The null
    // check further down is the real proof, since a new tank could reuse the old address.
    eng::WeakPtr<Player> firstTank(Player::current());
    ASSERT_NE(firstTank.get(), nullptr);
    // The next game replaces this one before this one has left the screen.
    eng::Director::get().replaceScene(GameScene::createScene());
    ticks(2);
    ASSERT_NE(Player::current(), nullptr);
    EXPECT_NE(Player::current(), firstTank.get());
    EXPECT_EQ(firstTank.get(), nullptr) << "the first game's tank went with it";
    EXPECT_EQ(Player::current()->parent(), GameScene::current());
    ASSERT_NE(LevelCon::current(), nullptr);
    // The level director must be the one in the new scene's world, not one left over from the
    // first game.
    EXPECT_EQ(LevelCon::current(), GameScene::current()->world()->level.get());
    EXPECT_EQ(::GameWorld::all().size(), 1u);
}

}  // namespace
