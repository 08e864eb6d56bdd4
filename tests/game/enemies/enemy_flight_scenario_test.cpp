#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/headless.h"
#include "game/background/game_bg_layer.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_kinds.h"
#include "game/pickups/box.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Seconds from the spawn to the picture.
constexpr float kShowAt = 4.3f;

// The kinds each level sends in its waves (its lanes), plus the carrier that brings boxes.
const std::map<int, std::vector<int>> kLaneKinds = {
    {1, {24, 22, 23}},
    {2, {24, 22, 32, 21}},
    {3, {26, 31, 23, 24, 27}},
    {4, {24, 32, 25, 22, 28}},
    {5, {31, 26, 24, 27, 28, 23}},
    {6, {32, 26, 22, 30, 25, 21}},
    {7, {23, 32, 31, 26, 28, 27, 25}},
    // The diver is in no lane; it is shown here with the last scene's kinds.
    {8, {23, 28, 21, 27, 22, 26, 30, 24, 32, 31, 29}},
};

class EnemyFlightScenario : public ih_test::EnemyWorld {
  protected:
    // One frame: the director's tick runs the scene's frame step (director, effects, bosses, combo, the
    // collision pass with the projectile and enemy moves); the coins and boxes join it here.
    void frame(eng::HeadlessDriver& driver) {
        driver.step(1);
        CoinCon::shared()->update(kDt);
        BoxCon::shared()->update(kDt);
        for (auto& b : BulletCon::bullets)
            if (b->owner == oEnemy) shotKinds.insert(b->type);
    }
    // A gunship's beam that has widened fully.
    static bool beamShowing() {
        for (auto& b : BulletCon::bullets) {
            auto* beam = dynamic_cast<BulletEnemyLaser*>(b.get());
            if (beam && beam->isAlive && beam->beamLength > 0 && beam->age > 0.3f) return true;
        }
        return false;
    }
    // Spawns a kind so that it stands near `x` when the picture is taken.
    EnemyBase* sendIn(int type, float x, bool fromLeft) {
        OrvGlobal* g = OrvGlobal::shared();
        const float w = g->visibleSize.width, h = g->visibleSize.height;
        PlaneData* r = row(type);
        float heading = fromLeft ? 90.0f : -90.0f;
        if (type == tEnemyHYZSJ) return EnemyCon::spawnEnemy(type, heading, Vec2(x, 450));
        // The tank parks inside the right edge; the car comes from the left where it may (level 4 on).
        if (type == tEnemyTK) return EnemyCon::spawnEnemy(type, -90, Vec2(w + 40, 110));
        if (type == tEnemyZJC) {
            bool left = OrvGlobal::shared()->levelId >= 4;
            float travel = r->getSpeed() * kShowAt;
            return EnemyCon::spawnEnemy(type, left ? 90 : -90, Vec2(left ? 330 - travel : 930 + travel, 110));
        }
        float y = h / 10 * float(int(r->getHeightMin()) + int(r->getHeightMax())) / 2;
        float travel = r->getSpeed() * kShowAt;
        float start = fromLeft ? x - travel : x + travel;
        return EnemyCon::spawnEnemy(type, heading, Vec2(start, y));
    }

    std::set<int> shotKinds;
};

TEST_F(EnemyFlightScenario, EachSceneFliesItsLaneKindsAndTheyFire) {
    const char* shotDir = std::getenv("IRONHAIL_SHOT_DIR");
    for (const auto& [level, kinds] : kLaneKinds) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        shotKinds.clear();
        eng::HeadlessDriver driver;
        ASSERT_TRUE(driver.ok());
        GameScene* g = play(level);
        ASSERT_NE(g, nullptr);
        playUntilPlaying();
        ASSERT_EQ(gameState, gsPlaying);
        // The tank has to live through the crowd to the picture.
        tank()->HP = tank()->maxHP = 1e6f;
        const float w = OrvGlobal::shared()->visibleSize.width;

        std::vector<int> spread;
        for (int type : kinds)
            if (type != tEnemySFJ) spread.push_back(type);
        int n = int(spread.size());
        for (int k = 0; k < n; ++k) {
            float x = 160 + float(k) * (w - 320) / float(std::max(n - 1, 1));
            EnemyBase* e = sendIn(spread[size_t(k)], x, k % 2 == 0);
            ASSERT_NE(e, nullptr) << spread[size_t(k)];
            e->money = 20;
            e->power = 2;
            // Armoured for the picture: the tank's fire would bring the set down before it.
            e->HP = 1e6f;
        }
        // A carrier with a coin chest.
        EnemyBase* carrier = EnemyCon::spawnEnemy(tEnemyYSJ, 90, Vec2(-200, 640));
        Box* box = BoxCon::shared()->spwanBox(8, carrier->position() + Vec2(0, -50));
        carrier->carriedBox = box;
        box->setTarget(carrier);
        // Keep its wave company apart from it.
        carrier->speed *= 0.5f;
        carrier->HP = 1e6f;

        int frames = int(kShowAt / kDt);
        for (int i = 0; i < frames; ++i) {
            frame(driver);
        }
        // At the planned moment every kind is there, mirrored when it flies left.
        std::set<int> present;
        for (auto& e : EnemyCon::enemys) {
            present.insert(e->type);
            if (e->type != tEnemySFJ) {
                EXPECT_EQ(e->isFlipped(), e->angle < 0) << objTypeName(e->type);
            }
        }
        for (int type : spread) EXPECT_TRUE(present.count(type)) << objTypeName(type);
        // Where a gunship flies, wait (a little) for its beam.
        if (std::count(kinds.begin(), kinds.end(), int(tEnemyJG)))
            for (int i = 0; i < 120 && !beamShowing(); ++i) frame(driver);
        // One plane is shot down just before the picture: its coin flies to the counter.
        int victimType = -1;
        for (auto& e : EnemyCon::enemys) {
            if (e.get() == carrier || e->type == tEnemySFJ || e->position().x < 100 ||
                e->position().x > w - 100)
                continue;
            eng::RefPtr<EnemyBase> victim = e;
            victimType = victim->type;
            victim->die();
            EnemyCon::erase(victim.get());
            break;
        }
        // The diver comes in fast and is caught in its dive at the tank.
        if (std::count(kinds.begin(), kinds.end(), int(tEnemySFJ))) {
            PlaneData* r = row(tEnemySFJ);
            float y = OrvGlobal::shared()->visibleSize.height / 10 *
                      float(int(r->getHeightMin()) + int(r->getHeightMax())) / 2;
            // Entering from the left (it takes its facing from that), it has flown most of the way.
            EnemyBase* diver = EnemyCon::spawnEnemy(tEnemySFJ, 90, Vec2(-60, y));
            diver->setPositionX(tankPos().x - 210);
            diver->HP = 1e6f;
            eng::WeakPtr<EnemyBase> watch(diver);
            for (int i = 0; i < 20; ++i) frame(driver);
            ASSERT_NE(watch.get(), nullptr);
            EXPECT_TRUE(static_cast<EnemySFJ*>(watch.get())->isDive);
        }
        for (int i = 0; i < 6; ++i) frame(driver);
        EXPECT_GT(victimType, 0);
        EXPECT_FALSE(shotKinds.empty());
        EXPECT_EQ(gameState, gsPlaying);
        EXPECT_EQ(box->getTarget(), carrier);
        // It rides under the carrier (at most one frame behind it).
        Vec2 hang = carrier->position() + Vec2(0, -50);
        EXPECT_NEAR(box->position().x, hang.x, carrier->speed * kDt + 1e-3);
        EXPECT_FLOAT_EQ(box->position().y, hang.y);
        EXPECT_FALSE(CoinCon::shared()->coins.empty());

        driver.render();
        if (shotDir) {
            std::string path = std::string(shotDir) + "/enemies_scene" + std::to_string(level) + "_" +
                               GameBgLayer::sceneName(OrvGlobal::shared()->sceneId) + ".png";
            EXPECT_TRUE(driver.savePng(path)) << path;
        }
        EnemyCon::clearAll();
        BoxCon::shared()->clear();
        CoinCon::shared()->clear();
        GameScene::clear();
    }
}

}  // namespace
