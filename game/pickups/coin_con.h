#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"

using eng::Vec2;

// The flying coins: each reward bursts out as a handful of coins that home on the HUD's coin counter
// and are credited when they arrive.
class CoinCon {
  public:
    static constexpr int kScenes = 8;
    // Where the coins are collected, from the visible origin.
    static constexpr float kCounterX = 100;
    static constexpr float kCounterY = 652;
    static constexpr float kHomingGain = 800;
    static constexpr int kCoinDepth = 500;

    // The current world's, created on first use; every call makes sure the coin sheet is loaded.
    static CoinCon* shared();

    // `count` coins at a place sharing `totalValue`; nothing for a count of 0 or less.
    void addCoin(int count, Vec2 position, float totalValue);
    eng::Sprite* getCoinSprite();
    void update(float dt);
    void erase(int index);
    // Forgets every coin; their sprites go with the game scene.
    void clear();

    float getRadius() const { return radius; }
    void setRadius(float v) { radius = v; }
    // The collection point on screen.
    static Vec2 counterPoint();

    std::vector<eng::RefPtr<eng::Sprite>> coins;
    std::vector<Vec2> coinVelocity;
    std::vector<float> coinSpeed;
    std::vector<float> coinWorth;
    // Reward coin counts per scene 1 to 8.
    int minCoins[kScenes] = {5, 10, 15, 20, 30, 40, 50, 60};
    int maxCoins[kScenes] = {10, 15, 20, 25, 35, 45, 55, 65};
    float radius = 0;

  private:
    CoinCon() = default;
};
