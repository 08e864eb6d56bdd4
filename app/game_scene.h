#pragma once
#include <memory>

#include "engine/scene/scene.h"
#include "game/core/play_field.h"
#include "game/core/world.h"

class Player;
class UIGameSceneLayer;

// The play field of one attempt at a level (or one unlimited run): its state machine, banners and the
// per-tick step that drives every controller.
class GameScene : public eng::Layer, public PlayField {
  public:
    static eng::Scene* createScene();
    static GameScene* create();
    // The current game; before any exists, a bare scene that controllers can still parent things to.
    static GameScene* shared();
    static void clear();
    static GameScene* current() { return s_current; }

    bool init() override;
    void update(float dt) override;
    void onExit() override;

    void gamePause() override;
    void gameResume() override;
    void gamePass();
    void gamePrePass() override;
    void updateWeapon() override;
    void addMoney(int amount) override;
    void addSuper(int count) override;
    void addSkill(int weaponIndex) override;
    void changeToSuper(float seconds) override;
    eng::Node* fieldNode() override { return this; }
    void creditCoins(float worth) override;
    void gameStartEffect();
    void gamePassEffect();

    eng::Node* startBanner = nullptr;
    float startTimer = 0;
    eng::Node* passBanner = nullptr;
    float passTimer = 0;
    float deathTimer = 0;
    int stateBeforePause = 0;
    UIGameSceneLayer* hud = nullptr;
    // This game's state, from init() until the scene leaves the screen.
    GameWorld* world() const { return world_.get(); }

    ~GameScene() override;

  private:
    // The frame step, with this game's world current.
    void step(float dt);
    // Empties the managers in their fixed order when the scene leaves.
    void clearWorld(bool running);
    // The tank was destroyed during play: the death delay starts and its beam goes.
    void tankDown(Player* tank);
    // The wave-grid banner holder shared by the start and pass banners.
    eng::Node* makeBanner(eng::Node* grid, eng::Vec2 at);

    std::unique_ptr<GameWorld> world_;

    static GameScene* s_current;
    static bool s_currentIsBare;
};
