#include "game/core/world.h"

#include <algorithm>

#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_base.h"
#include "game/bullets/bullet_base.h"
#include "game/enemies/enemy_base.h"
#include "game/fx/effect_con.h"
#include "game/fx/lianji_con.h"
#include "game/level/level_con.h"
#include "game/pickups/box_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "ui/kit/qal_label_png.h"

GameWorld* GameWorld::s_current = nullptr;

namespace {
// Oldest first; the registry itself is never destroyed, so a world dropped during exit finds it.
std::vector<GameWorld*>& registry() {
    static auto* worlds = new std::vector<GameWorld*>();
    return *worlds;
}
}  // namespace

GameWorld::GameWorld() {
    registry().push_back(this);
}

GameWorld::~GameWorld() {
    auto& worlds = registry();
    worlds.erase(std::find(worlds.begin(), worlds.end(), this));
    if (s_current == this) s_current = worlds.empty() ? nullptr : worlds.back();
    dropTank();
    // The managers' own members release their nodes; nothing here may reach back into a world.
    level.reset();
    combo.reset();
    effects.reset();
    coins.reset();
    boxes.reset();
    bosses.clear();
    enemys.clear();
    bullets.clear();
}

const std::vector<GameWorld*>& GameWorld::all() {
    return registry();
}

bool GameWorld::alive(const GameWorld* w) {
    const auto& worlds = registry();
    return w && std::find(worlds.begin(), worlds.end(), w) != worlds.end();
}

GameWorld* GameWorld::current() {
    if (!s_current) {
        // Never current for long enough to be a game's: the first game drops it.
        auto* w = new GameWorld();
        w->loose_ = true;
        s_current = w;
    }
    return s_current;
}

GameWorld* GameWorld::active() {
    return s_current;
}

void GameWorld::makeCurrent() {
    s_current = this;
}

void GameWorld::dropLoose() {
    // Copied: deleting edits the registry.
    std::vector<GameWorld*> worlds = registry();
    for (GameWorld* w : worlds)
        if (w->loose_) delete w;
}

void GameWorld::dropTank() {
    if (!tank) return;
    Player* old = tank;
    tank = nullptr;
    old->release();
}
