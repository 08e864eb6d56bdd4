/*
 * Runs one attempt at a level, from its start banner to the win or loss shown by the HUD.
 * createScene() drops the previous game and builds a new layer, and init() gives that layer its
 * own GameWorld, which each tick makes current before step() runs. step() first advances the state
 * machine held in gameState, then moves the field in the states where play goes on. gamePrePass(),
 * tankDown(), gamePause() and gameResume() switch that state from outside the timers. onExit()
 * empties the world and drops it, after which update() does nothing.
 */
#include "app/game_scene.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/particle/particle_config_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/scene/wave_grid.h"
#include "engine/storage/file_utils.h"
#include "game/audio/voice_con.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/core/collision_pass.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_con.h"
#include "game/fx/effect_con.h"
#include "game/fx/lianji_con.h"
#include "game/level/level_con.h"
#include "game/level/level_data_con.h"
#include "game/pickups/box_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/scene_links.h"
#include "ui/kit/qal_label_png.h"
#include "ui/kit/qal_plist_loader.h"

GameScene* GameScene::s_current = nullptr;
// Tells who owns s_current. A bare scene lives on the reference from its own new and must be
// released here; a real game belongs to the scene tree, and s_current merely points at it.
bool GameScene::s_currentIsBare = false;

namespace {
// Game objects reach the scene only through PlayField; this answers for it.
[[maybe_unused]] const bool g_fieldInstalled = [] {
    // The first accessor may answer null when there is no game; the second creates a bare scene
    // instead. The constant exists for this side effect, which runs during static initialisation.
    PlayField::install({[]() -> PlayField* { return GameScene::current(); },
                        []() -> PlayField* { return GameScene::shared(); }});
    SceneLinks::setGameSceneMaker(&GameScene::createScene);
    return true;
}();
}  // namespace

namespace {
// Every banner picture waits two seconds, then fades out over two.
void fadeLater(eng::Node* n) {
    n->runAction(eng::Sequence::create({eng::Delay::create(2), eng::FadeOut::create(2)}));
}

// The track of each scene.
const char* sceneMusic(int sceneId) {
    switch (sceneId) {
        case 3:
        case 8:
            return "music/scene_war.mp3";
        case 5:
        case 6:
            return "music/scene_senlin.mp3";
        default:
            return "music/scene_city.mp3";
    }
}

// Pictures that play shows on its own files: the tanks' beams, the enemy beam, power mode's mask and
// the skills' flashes.
constexpr const char* kPlayImages[] = {
    "game/self1_laser.png.webp", "game/self2_laser.png.webp", "game/self3_laser.png.webp", "game/laser.png",
    "game/mask_black.png",       "game/2X2_red.png",          "game/2X2_white.png"};

void preloadPlay() {
    // Nothing that play draws may load inside a tick: a sheet costs a frame or more.
    Common::QalPlistLoader::GetInstance()->AddPlist("game/coin.plist", true);
    for (const char* image : kPlayImages)
        // Not every tank has a beam picture of its own.
        if (eng::FileUtils::shared().exists(image)) eng::TextureCache::shared().add(image);
    EffectCon::preload();
    eng::ParticleConfigCache::preload("game/rocket_fire.plist");
    // Needs the final sceneId, so init() calls this after the background layer has been created.
    // An unlimited run skips the boss preload.
    if (!OrvGlobal::shared()->isUnlimited)
        BossCon::preload(LevelCon::bossTypeForScene(OrvGlobal::shared()->sceneId));
}

void showMuzzleGlow(bool show) {
    if (Player* tank = Player::current())
        if (tank->shootGlow) tank->shootGlow->setVisible(show);
}
}  // namespace

eng::Scene* GameScene::createScene() {
    // The old game goes first, so its teardown cannot touch the new one's controllers. If create()
    // fails, the caller still gets a scene, but an empty one.
    clear();
    eng::Scene* scene = eng::Scene::create();
    GameScene* layer = create();
    if (layer) {
        s_current = layer;
        s_currentIsBare = false;
        scene->addChild(layer);
    }
    return scene;
}

GameScene* GameScene::create() {
    auto* g = new GameScene();
    if (!g->init()) {
        // init() publishes the object in s_current before it has finished, so a failure must take
        // the pointer back before the delete.
        if (s_current == g) s_current = nullptr;
        delete g;
        return nullptr;
    }
    // From here the autorelease pool holds the object: the caller has to add it to a parent, as
    // createScene() does, or retain it.
    g->autorelease();
    return g;
}

GameScene* GameScene::shared() {
    if (!s_current) {
        // Kept alive by the pointer itself until a real game replaces it.
        s_current = new GameScene();
        s_currentIsBare = true;
    }
    return s_current;
}

void GameScene::clear() {
    if (!s_current) return;
    GameScene* old = s_current;
    // The pointer is emptied before the old scene goes, so code that runs during the teardown does
    // not find a dying game through current().
    s_current = nullptr;
    if (s_currentIsBare) {
        s_currentIsBare = false;
        old->release();
        return;
    }
    old->removeFromParent(true);
}

GameScene::~GameScene() {
    // A newer game may already have taken s_current, and an old scene destroyed late must leave
    // that alone.
    if (s_current == this) s_current = nullptr;
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    SeedRandom48FromClock();
    // Covers a direct create() while a bare scene stands in; through createScene(), clear() has
    // already released it. A real game found here is not released, since its parent owns it.
    if (s_current && s_current != this && s_currentIsBare) {
        s_current->release();
        s_currentIsBare = false;
    }
    s_current = this;
    auto* loader = Common::QalPlistLoader::GetInstance();
    for (const char* sheet :
         {"game/GamePic.plist", "game/dropbox.plist", "game/bullet.plist", "game/effect.plist",
          "ui/Dialog.plist", "ui/DialogBG.plist", "game/aircraft.plist"})
        loader->AddPlist(sheet, true);
    // A game starts from nothing: what was left outside a game goes, and a game whose exit has not run
    // yet keeps its own world.
    GameWorld::dropLoose();
    world_ = std::make_unique<GameWorld>();
    // Has to come before the controllers are initialised below, so that what they set up lands in
    // this game's world.
    world_->makeCurrent();
    BulletCon::init(this);
    EnemyCon::init(this);
    BossCon::init(this);
    LianJiCon::shared();
    // The scrolling background turns the chosen stage into scene and level.
    if (GameBgLayer* bg = GameBgLayer::create()) addChild(bg, -5);
    if (Player* tank = Player::shared()) addChild(tank, 5);
    // Level 100 starts at level 1; other ids are used as they are.
    int startLevel = OrvGlobal::shared()->levelId == 100 ? 1 : OrvGlobal::shared()->levelId;
    LevelCon::shared()->setSceneLeve(startLevel, 1);
    preloadPlay();
    scheduleUpdate();
    VoiceCon::shared()->playMusic(sceneMusic(OrvGlobal::shared()->sceneId));
    hud = UIGameSceneLayer::create();
    if (!OrvGlobal::shared()->isUnlimited) hud->SetEnergy(0);
    hud->SetHP(1.0f);
    addChild(hud, 10000);
    // The banner is not made here: the first step() sees gsStart, shows it and moves on to the
    // intro.
    gameState = gsStart;
    OrvGlobal::shared()->difficulty = 1.0f;
    return true;
}

void GameScene::update(float dt) {
    // onExit() resets world_, and a bare scene has none, so a late tick ends here.
    if (!world_) return;
    world_->with([&] { step(dt); });
}

// The switch handles timed states, and a change made there counts in the same tick: the tick that
// ends the intro already moves the field. gsPaused has no case, so the timers stand still during a
// pause and go on from the same value afterwards.
void GameScene::step(float dt) {
    switch (gameState) {
        case gsStart:
            startTimer = 0;
            gameStartEffect();
            gameState = gsIntro;
            break;
        case gsIntro:
            startTimer += dt;
            // Four seconds match the banner's life, two of waiting and two of fading, so it is
            // already invisible when it is removed.
            if (startTimer > 4.0f) {
                gameState = gsPlaying;
                showMuzzleGlow(true);
                if (startBanner) startBanner->removeFromParent(true);
                startBanner = nullptr;
            }
            break;
        case gsBossDown:
            passTimer += dt;
            // The field keeps running during these four seconds, so the reward coins still move.
            // passTimer is then reset because gsClearing counts with it too.
            if (passTimer > 4.0f) {
                passTimer = 0;
                gameState = gsClearing;
                BossCon::clearAll();
                if (EffectCon* fx = EffectCon::existing()) fx->clear();
            }
            break;
        case gsClearing:
            passTimer += dt;
            if (passTimer > 0.1f) {
                passTimer = 0;
                gamePass();
                if (passBanner) passBanner->removeFromParent(true);
                passBanner = nullptr;
            }
            break;
        case gsTankDown:
            deathTimer += dt;
            // Shots, enemies and effects carry on for 2.5 seconds after the tank is gone; then
            // gsLost stops the field and the HUD shows the defeat.
            if (deathTimer > 2.5f) {
                deathTimer = 0;
                gameState = gsLost;
                if (hud) hud->GameOver(false);
            }
            break;
        default:
            break;
    }
    // Start, intro, clearing, paused, passed and lost all stop here, which freezes the field while
    // the layer itself still ticks.
    if (gameState != gsPlaying && gameState != gsBossDown && gameState != gsTankDown) return;
    Player* tank = Player::current();
    // The checks on maxHP, maxEnergy and the record's length keep the gauges from dividing by
    // zero.
    if (hud && tank && tank->maxHP > 0) {
        hud->SetHP(tank->HP / tank->maxHP);
        if (!OrvGlobal::shared()->isUnlimited && tank->maxEnergy > 0)
            // Kills can lift the gauge past full for a moment before power mode spends it.
            hud->SetEnergy(std::min(1.0f, tank->energy / tank->maxEnergy));
    }
    if (hud && !OrvGlobal::shared()->isUnlimited) {
        LevelData* record = LevelDataCon::shared()->getLevelData(OrvGlobal::shared()->levelId);
        if (record && record->length > 0 && LevelCon::current())
            hud->SetStageProgress(std::min(LevelCon::current()->elapsed / record->length, 1.0f));
    }
    // Tested in gsPlaying alone: tankDown() leaves that state, so it runs once per death, and a
    // tank destroyed after the boss has fallen does not turn the win into a loss.
    if (tank && !tank->isAlive && gameState == gsPlaying) tankDown(tank);
    LevelCon::shared()->update(dt);
    if (EffectCon* fx = EffectCon::existing()) fx->update(dt);
    CoinCon::shared()->update(dt);
    BossCon::update(dt);
    BoxCon::shared()->update(dt);
    LianJiCon::shared()->update(dt);
    // Collisions come last, after the other controllers have had their update for this tick. A
    // tank that dies in here is noticed by the isAlive test of the next tick.
    CollisionPass::run(dt);
}

void GameScene::tankDown(Player* tank) {
    gameState = gsTankDown;
    deathTimer = 0;
    tank->setVisible(false);
    if (tank->body()) EffectCon::shared()->playerDie(tank->body()->position());
    // The beam dies with the tank; its other shots fly on.
    walkBackwards(BulletCon::bullets.vec(), [](BulletBase* b, int i) {
        if (b->type != tbulletLaser || !b->isAlive || b->owner != oPlayer) return;
        b->die();
        // die() may have changed the list.
        if (int at = indexFrom(BulletCon::bullets.vec(), b, i); at >= 0) BulletCon::erase(at);
    });
}

void GameScene::onExit() {
    Layer::onExit();
    if (world_) {
        // A game whose exit comes after the next one started clears its own world, and leaves the
        // process-wide power mode to the game that runs.
        bool running = GameWorld::active() == world_.get();
        // The world is made current for the clearing because another game's world may be the
        // active one by now; running was read before this switch for the same reason.
        world_->with([&] { clearWorld(running); });
        world_.reset();
    }
    if (s_current == this) s_current = nullptr;
}

void GameScene::clearWorld(bool running) {
    // BulletCon::_layer marks whose controllers these are. If a later init() has claimed it,
    // nothing is cleared; it is set to null near the end, so a second call does nothing.
    if (BulletCon::_layer == this) {
        if (EnemyCon::_layer == this) {
            EnemyCon::clearAll();
            EnemyCon::_layer = nullptr;
        }
        BulletCon::clearAll();
        if (EffectCon* fx = EffectCon::existing()) fx->clear();
        CoinCon::shared()->clear();
        if (BossCon::_layer == this) {
            BossCon::clearAll();
            BossCon::_layer = nullptr;
        }
        LianJiCon::clear();
        LevelCon::clear();
        BoxCon::shared()->clear();
        BulletCon::_layer = nullptr;
        // Power mode ends with its game.
        if (running) Player::isPowerKill = false;
    }
}

void GameScene::gamePause() {
    // Remembers the exact state, so a pause during the intro or the delay after the boss returns
    // to that phase, not straight to play.
    stateBeforePause = gameState;
    gameState = gsPaused;
}

void GameScene::gameResume() {
    // A game paused after its loss resumes in play. If the tank is still not alive by then, the
    // next step starts the death delay again.
    if (stateBeforePause == gsLost) stateBeforePause = gsPlaying;
    gameState = stateBeforePause;
}

void GameScene::gamePass() {
    // Makes a repeated call harmless: the HUD is told of the win once.
    if (gameState == gsPassed) return;
    gameState = gsPassed;
    if (hud) hud->GameOver(true);
}

void GameScene::gamePrePass() {
    // A boss that falls while the tank is already going down does not win the level, and a second
    // call finds gsBossDown and pays no second reward.
    if (gameState != gsPlaying) return;
    // The level's reward coins burst from the middle of the screen (the scene picks the record).
    OrvGlobal* g = OrvGlobal::shared();
    CoinCon* coins = CoinCon::shared();
    // Clamped, then made zero-based for the tables: scene 0 and scene 1 both read entry 0, and an
    // id past kScenes reads the last entry.
    int scene = std::clamp(g->sceneId, 1, CoinCon::kScenes) - 1;
    int lo = coins->minCoins[scene], hi = coins->maxCoins[scene];
    // Both ends are included: with lo 5 and hi 8 the remainder runs from 0 to 3, giving 5 to 8
    // coins. The tables must keep hi no lower than lo, and at least one coin falls even for a zero
    // entry.
    int count = std::max(1, lo + int(GameRandom::draw() % long(hi - lo + 1)));
    LevelData* record = LevelDataCon::shared()->getLevelData(g->sceneId);
    Vec2 centre = g->visibleOrigin + Vec2(g->visibleSize.width * 0.5f, g->visibleSize.height * 0.5f);
    coins->addCoin(count, centre, record ? float(record->coinValue) : 0.0f);
    passTimer = 0;
    gamePassEffect();
    gameState = gsBossDown;
    showMuzzleGlow(false);
}

void GameScene::updateWeapon() {
    if (Player* tank = Player::current()) tank->updateWeapon();
}
void GameScene::addMoney(int amount) {
    Player* tank = Player::current();
    if (!tank || !tank->body()) return;
    // The coin count is an integer division, so an amount of 150 asks for two coins, while the
    // value passed along is the full 150.
    CoinCon::shared()->addCoin(amount / 60, tank->body()->position(), float(amount));
}
void GameScene::creditCoins(float worth) {
    if (hud) hud->AddMoney(worth);
}

void GameScene::addSuper(int count) {
    if (hud) hud->AddSkill(count);
}

void GameScene::addSkill(int weaponIndex) {
    Player* tank = Player::current();
    if (!tank || weaponIndex < 0 || weaponIndex >= kWeaponKinds) return;
    // The boost is one step above the weapon's own level, which stays unchanged: level 1 gives
    // boost 2 for 20 seconds. A weapon at level 3 or more gets nothing, so the boost tops out at
    // 3.
    int effective = tank->weaponLevel[weaponIndex];
    if (effective > 2) return;
    tank->boostLevel[weaponIndex] = effective + 1;
    tank->boostTimer[weaponIndex] = 20.0f;
    OrvGlobal* g = OrvGlobal::shared();
    // The first scene hands the weapon over for good and shows what it does.
    if (g->sceneId == 1 && g->levelId <= 98) {
        tank->boostLevel[weaponIndex] = 3;
        // 9999 seconds is over two and a half hours, which outlasts a level.
        tank->boostTimer[weaponIndex] = 9999.0f;
        if (hud) hud->ShowPickWeaponDialog(weaponIndex);
    }
    // Comes last, so that the tank works from the new boost level and timer.
    tank->updateWeapon();
}

void GameScene::changeToSuper(float seconds) {
    if (Player* tank = Player::current()) tank->changToSuper(seconds);
}

// Takes a grid without a parent and returns its holder, which sits above the tank (5) and below
// the HUD (10000). The tree owns the holder; the caller keeps a plain pointer and must null it
// after removal.
eng::Node* GameScene::makeBanner(eng::Node* grid, eng::Vec2 at) {
    eng::Layer* holder = eng::Layer::create();
    grid->runAction(eng::WaveGrid::create(4.0f, 15, 10, 5, 40.0f));
    grid->setPosition(at);
    holder->addChild(grid);
    holder->setPosition(0, 0);
    addChild(holder, 100);
    return holder;
}

void GameScene::gameStartEffect() {
    OrvGlobal* g = OrvGlobal::shared();
    eng::Node* grid = eng::GridNode::create();
    auto add = [&](eng::Node* n, eng::Vec2 p) {
        n->setPosition(p);
        grid->addChild(n);
        fadeLater(n);
    };
    add(eng::Sprite::createWithFrameName("gaming_scene_mission_start_text.png"), {0, 0});
    if (g->isUnlimited) {
        add(eng::Sprite::createWithFrameName("unlimited_start_text.png"), {0, -150});
    } else {
        add(eng::Sprite::createWithFrameName("gaming_scene_text_di.png"), {-120, -130});
        QalLabelPng* label = QalLabelPng::labelWithPngName("level_digit", labelPng_center);
        label->setPosition(180, -130);
        grid->addChild(label);
        // The number is set before the loop because the fade goes on the label's children, one per
        // digit. This is also why the label does not go through add(), which would fade the label
        // node itself.
        label->setNum(g->levelId);
        for (eng::Node* digit : label->children()) fadeLater(digit);
        add(eng::Sprite::createWithFrameName("gaming_scene_text_guan.png"), {120, -130});
    }
    if (startBanner) startBanner->removeFromParent(true);
    startBanner = makeBanner(grid, g->screenCenter + eng::Vec2(0, 60));
}

void GameScene::gamePassEffect() {
    eng::Node* grid = eng::GridNode::create();
    eng::Sprite* text = eng::Sprite::createWithFrameName("gaming_scene_mission_complete_text.png");
    grid->addChild(text);
    fadeLater(text);
    // The step that handles gsClearing removes this banner, a moment after its four seconds of
    // waiting and fading are over.
    passBanner = makeBanner(grid, OrvGlobal::shared()->screenCenter);
}
