/*
 * Throws reward coins out from a point and pulls them to the HUD counter, where each one credits
 * its worth. A coin is one index across four parallel vectors: sprite, burst velocity, homing
 * speed and worth. addCoin appends to all four, update moves the coins or pays them out, and erase
 * and clear keep the vectors the same length.
 */
#include "game/pickups/coin_con.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/det_math.h"
#include "game/audio/voice_con.h"
#include "game/bullets/bullet_parts.h"
#include "game/core/game_random.h"
#include "game/core/list_walk.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/core/world.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
float unit() {
    return float(GameRandom::draw() & 0x7fff) / 32767.0f;
}
}  // namespace

CoinCon* CoinCon::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->coins) w->coins.reset(new CoinCon());
    Common::QalPlistLoader::GetInstance()->AddPlist("game/coin.plist", true);
    return w->coins.get();
}

eng::Sprite* CoinCon::getCoinSprite() {
    eng::Sprite* coin = bullet_parts::loopingSprite("moving_conis_%d.png", 6, 0.15f);
    coin->setScale(1);
    radius = (coin->contentSize().height + coin->contentSize().width) / 4;
    return coin;
}

void CoinCon::addCoin(int count, Vec2 position, float totalValue) {
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* coin = getCoinSprite();
        coin->setPosition(position);
        PlayField::layer()->addChild(coin, kCoinDepth);
        coins.emplace_back(coin);
        // Two separate statements fix which draw goes to x; as call arguments their order would be
        // unspecified. Each part lies from -500 to 500.
        float u = unit();
        float v = unit();
        coinVelocity.emplace_back(u * 1000 - 500, v * 1000 - 500);
        coinSpeed.push_back(0);
        coinWorth.push_back(totalValue / float(count));
    }
}

Vec2 CoinCon::counterPoint() {
    Vec2 o = OrvGlobal::shared()->visibleOrigin;
    return Vec2(o.x + kCounterX, o.y + kCounterY);
}

void CoinCon::update(float dt) {
    Vec2 c = counterPoint();
    walkBackwards(coins, [&](eng::Sprite* coin, int i) {
        Vec2 p = coin->position();
        if (c.distance(p) < 3 * radius) {
            float worth = coinWorth[size_t(i)];
            VoiceCon::shared()->playEffect("wav/getAward.mp3");
            if (PlayField* game = PlayField::current()) game->creditCoins(worth);
            // Crediting reaches the HUD, which may have changed the list meanwhile.
            if (int at = indexFrom(coins, coin, i); at >= 0) erase(at);
            return;
        }
        float theta = eng::detAtan2(p.y - c.y, p.x - c.x);
        // Turns the angle from counter to coin into a heading back to the counter, where 0 is up
        // and 90 is right. A coin level with the counter and to its right has theta 0, so h is -90
        // and it moves left.
        float h = eng::degToRad(-eng::radToDeg(theta) - 90);
        Vec2& v = coinVelocity[size_t(i)];
        float& s = coinSpeed[size_t(i)];
        coin->setPosition(p + v * dt + Vec2(eng::detSin(h) * s, eng::detCos(h) * s) * dt);
        // The burst fades while the pull grows by 800 a second, so the coin ends up heading for
        // the counter.
        v = v * (1 - dt);
        s += kHomingGain * dt;
    });
}

void CoinCon::erase(int index) {
    if (index < 0 || index >= int(coins.size())) return;
    size_t i = size_t(index);
    coins[i]->removeFromParent(true);
    coins.erase(coins.begin() + index);
    coinVelocity.erase(coinVelocity.begin() + index);
    coinSpeed.erase(coinSpeed.begin() + index);
    coinWorth.erase(coinWorth.begin() + index);
}

void CoinCon::clear() {
    coins.clear();
    coinVelocity.clear();
    coinSpeed.clear();
    coinWorth.clear();
}
