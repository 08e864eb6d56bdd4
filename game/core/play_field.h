#pragma once
#include "engine/scene/scene.h"

// What the objects of a game need of the scene that hosts them: the node they join and the few things
// they report. The game scene implements it, so nothing in game/ knows the scene or its HUD.
class PlayField {
  public:
    // Lets the host scene answer for current() and shared(); installed once by the scene's own code.
    struct Host {
        PlayField* (*current)() = nullptr;
        PlayField* (*shared)() = nullptr;
    };
    static void install(Host host);

    // The running field; null while no game exists.
    static PlayField* current();
    // The node game objects are added to: the running field's, else the host's bare stand-in, so a
    // controller built outside a game still has a parent.
    static eng::Node* layer();

    virtual ~PlayField() = default;
    virtual eng::Node* fieldNode() = 0;

    // The level's boss is down.
    virtual void gamePrePass() = 0;
    virtual void gamePause() = 0;
    virtual void gameResume() = 0;
    virtual void updateWeapon() = 0;
    // A coin pickup or a chest worth `amount`.
    virtual void addMoney(int amount) = 0;
    virtual void addSuper(int count) = 0;
    // A weapon box of that weapon index was picked up.
    virtual void addSkill(int weaponIndex) = 0;
    virtual void changeToSuper(float seconds) = 0;
    // Coins that reached the counter are credited to the balance.
    virtual void creditCoins(float worth) = 0;
};
