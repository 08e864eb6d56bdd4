#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

class BulletBase;
class EnemyBase;
class BossBase;
class BoxCon;
class CoinCon;
class EffectCon;
class LianJiCon;
class LevelCon;
class GameBgLayer;
class Player;

// Everything one game owns: the managers' lists and layers, the combo counter, the level director, the
// supply boxes, coins and effects, the background and the tank. The managers' static interfaces read
// and write the current world, so a game (or a test) that builds its own world starts from nothing and
// takes its state with it when the world goes. What lives for the whole process (OrvGlobal, the audio,
// the level tables, the records) stays outside.
class GameWorld {
  public:
    GameWorld();
    // Lets go of everything without touching the scene graph: nodes stay where they are, their lists'
    // references go. A game clears its managers (erasing their nodes) before it drops its world.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The world the managers work on. Outside a game (a test, a screen's preview) a loose world is made
    // on first use and kept until dropLoose().
    static GameWorld* current();
    // The current world without making one; null when there is none.
    static GameWorld* active();
    // The most recently made world becomes current, and stays so until it is dropped or another one
    // takes over. A dropped world hands back to the one that was current before it.
    void makeCurrent();
    // Drops the loose world, if any; the next current() starts a fresh one.
    static void dropLoose();
    bool isLoose() const { return loose_; }

    // Runs `f` with this world current, then restores the previous one (a game whose exit comes after
    // the next game started clears its own world, not the new one). A world that `f` makes current (a
    // new game) stays current.
    template <class F>
    void with(F&& f) {
        GameWorld* before = s_current;
        s_current = this;
        f();
        if (s_current == this && alive(before)) s_current = before;
    }

    // --- BulletCon ---
    std::vector<eng::RefPtr<BulletBase>> bullets;
    eng::Node* bulletLayer = nullptr;
    // --- EnemyCon ---
    std::vector<eng::RefPtr<EnemyBase>> enemys;
    eng::Node* enemyLayer = nullptr;
    // --- BossCon ---
    std::vector<eng::RefPtr<BossBase>> bosses;
    eng::Node* bossLayer = nullptr;
    bool bossTokenBound = false;
    eng::WeakPtr<eng::Sprite> bloodBottom;
    eng::WeakPtr<eng::Sprite> bloodMiddle;
    eng::WeakPtr<eng::Sprite> bloodSurface;
    eng::WeakPtr<eng::Sprite> bloodFrame;
    float bloodBarLength = 0;
    // --- BossBase: the warning band's scroll ---
    float beltScroll = 0;
    // --- the per-game objects, built on first use by their shared() ---
    std::unique_ptr<BoxCon> boxes;
    std::unique_ptr<CoinCon> coins;
    std::unique_ptr<EffectCon> effects;
    std::unique_ptr<LianJiCon> combo;
    std::unique_ptr<LevelCon> level;
    // Not owned: the scene graph holds the background.
    GameBgLayer* background = nullptr;
    // Holds one reference to the tank.
    Player* tank = nullptr;
    // Lets go of the tank's reference.
    void dropTank();

    // Every world that exists, oldest first.
    static const std::vector<GameWorld*>& all();

  private:
    static bool alive(const GameWorld* w);

    bool loose_ = false;
    static GameWorld* s_current;
};

// A static member of a manager that reads as the current world's field of the same meaning, so
// `BulletCon::_layer = nullptr` or `EnemyCon::_layer->addChild(...)` keep working.
template <class T, T GameWorld::*Field>
class WorldField {
  public:
    constexpr WorldField() = default;
    WorldField(const WorldField&) = delete;
    static T& value() { return GameWorld::current()->*Field; }
    operator T&() const { return value(); }
    WorldField& operator=(const T& v) {
        value() = v;
        return *this;
    }
    WorldField& operator+=(const T& v) {
        value() += v;
        return *this;
    }
    T operator->() const { return value(); }
};

// The same for a manager's weak link to a node (the boss hit bar).
template <class T, eng::WeakPtr<T> GameWorld::*Field>
class WorldWeak {
  public:
    constexpr WorldWeak() = default;
    WorldWeak(const WorldWeak&) = delete;
    static eng::WeakPtr<T>& value() { return GameWorld::current()->*Field; }
    T* get() const { return value().get(); }
    T* operator->() const { return value().get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { value().reset(); }
    WorldWeak& operator=(T* p) {
        value() = eng::WeakPtr<T>(p);
        return *this;
    }
};

// A manager's object list in the current world, read like the vector it stands for.
template <class T, std::vector<eng::RefPtr<T>> GameWorld::*Field>
class WorldList {
  public:
    using Vector = std::vector<eng::RefPtr<T>>;
    using value_type = eng::RefPtr<T>;
    using iterator = typename Vector::iterator;

    constexpr WorldList() = default;
    WorldList(const WorldList&) = delete;
    static Vector& vec() { return GameWorld::current()->*Field; }
    operator Vector&() const { return vec(); }

    std::size_t size() const { return vec().size(); }
    bool empty() const { return vec().empty(); }
    value_type& operator[](std::size_t i) const { return vec()[i]; }
    value_type& at(std::size_t i) const { return vec().at(i); }
    value_type& front() const { return vec().front(); }
    value_type& back() const { return vec().back(); }
    iterator begin() const { return vec().begin(); }
    iterator end() const { return vec().end(); }
    void clear() const { vec().clear(); }
    template <class... A>
    value_type& emplace_back(A&&... a) const {
        return vec().emplace_back(std::forward<A>(a)...);
    }
    void push_back(const value_type& v) const { vec().push_back(v); }
    iterator erase(iterator it) const { return vec().erase(it); }
};
