/*
 * Tests the level director: its tables, waves, supply boxes, warning signs, boss call, scene
 * cycling and power mode. Most tests start a stage, force the playing state and call update() by
 * hand, so the director is the one thing that moves; they set its timers and chances directly and
 * read the result from the enemy, box and boss managers. Boss calls can be diverted to a recorder,
 * and calls to the platform go to a recording host. The scenarios near the end let the real scene
 * run, and the last one plays the whole first stage with a simulated finger.
 */
#include "game/level/level_con.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "common/random_engine.h"
#include "engine/app/headless.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_con.h"
#include "game/pickups/box_con.h"
#include "game/enemies/enemy_con.h"
#include "game/background/game_bg_layer.h"
#include "game/core/game_state.h"
#include "game/level/level_data_con.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"
#include "tests/game/enemies/enemy_test_support.h"
#include "tests/platform/recording_host.h"
#include "screens/hud/ui_game_scene_layer.h"

namespace {

// One call to the boss spawner, with its arguments as the director passed them.
struct BossCall {
    int type;
    float heading;
    Vec2 at;
};
// The recorder is a plain function with no object to keep its calls in, so they collect here;
// SetUp empties the list.
std::vector<BossCall> g_bossCalls;
// Stands in for the real spawner. It returns null, so no boss appears and the arguments can be
// checked alone.
BossBase* recordBossCall(int type, float heading, Vec2 at) {
    g_bossCalls.push_back({type, heading, at});
    return nullptr;
}

// The types power mode may send, the same at every level; 24, 26 and 27 stand twice, which doubles
// their share of the equal chances.
const std::vector<int> kPowerList = {26, 26, 24, 24, 27, 28, 27, 21};

// The director of a game whose state is set to play; its update is driven by hand, so nothing else
// moves: enemies stay where they were spawned until a test removes them.
class LevelConTest : public ih_test::EnemyWorld {
  protected:
    // The fixed seed makes the random lanes, sides and heights repeat from run to run. The host is
    // set before a test starts its game, so events sent during the start are recorded too.
    void SetUp() override {
        EnemyWorld::SetUp();
        Common::RandomEngine::SetSeed(4242);
        SDKCall::setHost(&host);
        g_bossCalls.clear();
    }
    // Puts the static hooks back first: the host is a member of this fixture and must not stay
    // registered once the fixture is gone.
    void TearDown() override {
        LevelCon::bossSpawner = &BossCon::spawnBoss;
        SDKCall::setHost(nullptr);
        Common::RandomEngine::ClearSeed();
        EnemyWorld::TearDown();
    }
    // Forces the playing state, because the director does not count time during the banner. Gives
    // null if the game did not start, which callers assert on.
    LevelCon* start(int stage, bool unlimited = false) {
        game = play(stage, unlimited);
        if (!game) return nullptr;
        gameState = gsPlaying;
        return LevelCon::current();
    }
    static void run(LevelCon* lc, int updates, float dt) {
        for (int i = 0; i < updates; ++i) lc->update(dt);
    }
    // With one type in every lane the draw can have only one outcome.
    static void setLanes(LevelCon* lc, int type) {
        for (int& t : lc->laneTypes) t = type;
    }
    // Drops still come due but never succeed, so no carriers mix with the wave enemies. The
    // tutorial boxes have a queue of their own and are not affected.
    static void noDrops(LevelCon* lc) {
        for (auto& r : lc->boxSchedule) r->chance = 0;
    }
    // Enemies of a type among those listed from `from` on.
    static std::vector<EnemyBase*> listedFrom(size_t from, int type = -1) {
        std::vector<EnemyBase*> out;
        // Type -1 takes every enemy. The pointers are not owning: they are good only until the
        // list is cleared or the enemy erased.
        for (size_t i = from; i < EnemyCon::enemys.size(); ++i)
            if (type < 0 || EnemyCon::enemys[i]->type == type) out.push_back(EnemyCon::enemys[i].get());
        return out;
    }
    // Counts all but the box carriers, which share the list with the wave enemies.
    static int wavesEnemies(size_t from) {
        int n = 0;
        for (EnemyBase* e : listedFrom(from))
            if (e->type != LevelCon::kCarrierType) ++n;
        return n;
    }
    static LevelData* record(int level) { return LevelDataCon::shared()->getLevelData(level); }
    // The event's name is the first argument of the recorded call.
    int countEvents(const std::string& name) const {
        int n = 0;
        for (const auto& c : host.calls)
            if (c.method == "countEvent" && !c.args.empty() && c.args[0].s == name) ++n;
        return n;
    }
    // Band of heights (in points) of a type's spawn altitude at a level.
    static std::pair<float, float> band(int level, int type) {
        // The table gives heights in tenths of the view, cut to whole numbers: in a view 750 high,
        // bounds of 4 and 8 give 300 to 600.
        PlaneData* row = LevelDataCon::shared()->getPlaneData(level, type);
        float h = OrvGlobal::shared()->visibleSize.height;
        return {h / 10 * float(int(row->getHeightMin())), h / 10 * float(int(row->getHeightMax()))};
    }

    GameScene* game = nullptr;
    ih_test::RecordingHost host;
};

// --- tables ---

TEST_F(LevelConTest, EachLevelLoadsItsLanesRhythmAndPowerList) {
    // Level 12 expects the same lanes as level 8.
    const std::map<int, std::vector<int>> lanes = {
        {1, {24, 24, 22, 22, 22, 23, 22, 22, 24, 22, 23, 23}},
        {2, {24, 24, 22, 24, 22, 32, 22, 22, 22, 22, 21, 21}},
        {3, {26, 31, 31, 26, 23, 23, 26, 24, 24, 26, 27, 27}},
        {4, {24, 24, 32, 25, 22, 22, 22, 22, 25, 28, 28, 28}},
        {5, {31, 31, 26, 26, 24, 24, 27, 26, 28, 28, 23, 23}},
        {6, {32, 32, 26, 26, 22, 22, 30, 30, 25, 25, 21, 21}},
        {7, {23, 23, 32, 32, 31, 31, 26, 26, 28, 28, 27, 25}},
        {8, {23, 28, 21, 27, 22, 26, 28, 30, 23, 24, 32, 31}},
        {12, {23, 28, 21, 27, 22, 26, 28, 30, 23, 24, 32, 31}},
    };
    LevelCon* lc = start(1);
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->level, 1);
    EXPECT_EQ(lc->levelParam, 1);
    for (const auto& [level, types] : lanes) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        // Spoils the running state first, so the checks below show that setSceneLeve resets it and
        // not that it was never touched.
        lc->elapsed = 33;
        lc->waveTimer = 0.5f;
        lc->phaseFlag = LevelCon::kBossCalled;
        lc->setSceneLeve(level, 1);
        EXPECT_EQ(std::vector<int>(lc->laneTypes, lc->laneTypes + 12), types);
        EXPECT_EQ(lc->laneCount, 12);
        // Twelve lanes of 0.1 add up to 1.2, not 1, so a draw has to span the sum of the chances.
        for (float c : lc->laneChances) EXPECT_FLOAT_EQ(c, 0.1f);
        EXPECT_EQ(std::vector<int>(lc->powerTypes, lc->powerTypes + 8), kPowerList);
        for (float c : lc->powerChances) EXPECT_FLOAT_EQ(c, 0.1f);
        EXPECT_EQ(lc->powerCount, 8);
        EXPECT_FLOAT_EQ(lc->waveInterval, record(level)->waveInterval);
        EXPECT_EQ(lc->waveSize, record(level)->waveSize);
        EXPECT_EQ(lc->phaseFlag, LevelCon::kWavesRunning);
        EXPECT_FLOAT_EQ(lc->elapsed, 0);
        EXPECT_FLOAT_EQ(lc->waveTimer, 0);
    }
}

TEST_F(LevelConTest, EveryLevelRebuildsTheDropScheduleAndOnlyTheFirstQueuesTutorialBoxes) {
    struct Row {
        int kind;
        float interval;
        float chance;
    };
    const Row rows[] = {{5, 70, 0.01f}, {9, 70, 0.01f}, {6, 70, 0.01f}, {8, 25, 0.4f},
                        {7, 45, 0.05f}, {4, 50, 0.05f}, {3, 40, 0.05f}};
    LevelCon* lc = start(1);
    ASSERT_NE(lc, nullptr);
    // Going back to level 1 shows that the lists are rebuilt: had they been appended to, there
    // would be more than seven drops and two tutorial boxes.
    for (int level : {1, 2, 1}) {
        SCOPED_TRACE(level);
        lc->setSceneLeve(level, 1);
        ASSERT_EQ(lc->boxSchedule.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(lc->boxSchedule[i]->kind, rows[i].kind);
            EXPECT_FLOAT_EQ(lc->boxSchedule[i]->interval, rows[i].interval);
            EXPECT_FLOAT_EQ(lc->boxSchedule[i]->chance, rows[i].chance);
            EXPECT_FLOAT_EQ(lc->boxSchedule[i]->nextTime, 20);
            EXPECT_FALSE(lc->boxSchedule[i]->done);
        }
        // Counts only boxes waiting for a carrier, so it is zero even on level 1, where two
        // tutorial boxes are queued.
        EXPECT_EQ(lc->pendingCount, 0);
        EXPECT_EQ(lc->tutorialCount, 0);
        // The timer starts full, so the first tutorial box is due at once instead of after a whole
        // interval.
        EXPECT_FLOAT_EQ(lc->tutorialTimer, lc->tutorialInterval);
        if (level == 1) {
            ASSERT_EQ(lc->pendingBoxes.size(), 2u);
            EXPECT_EQ(lc->pendingBoxes[0]->kind, 5);
            EXPECT_EQ(lc->pendingBoxes[1]->kind, 9);
        } else {
            EXPECT_TRUE(lc->pendingBoxes.empty());
        }
    }
}

TEST_F(LevelConTest, TheLaneDrawPicksTheLaneWhoseShareHoldsIt) {
    // Lane n ends at n * 0.1 and includes its end: 0.1 is still lane 1, 0.11 is lane 2 and 0.55
    // falls in lane 6, between 0.5 and 0.6. A draw beyond the whole sum, such as 5.0, gives the
    // last lane.
    const int types[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    float chances[12];
    std::fill(chances, chances + 12, 0.1f);
    const std::pair<float, int> draws[] = {{0.0f, 1},   {0.1f, 1},  {0.11f, 2},  {0.55f, 6},
                                           {0.99f, 10}, {1.1f, 11}, {1.19f, 12}, {5.0f, 12}};
    for (auto [r, want] : draws) EXPECT_EQ(LevelCon::pickFrom(types, chances, 12, r), want) << r;
}

// --- waves ---

TEST_F(LevelConTest, WavesComeEveryIntervalWhileTheScreenHasRoom) {
    LevelCon* lc = start(2);  // one decision per second, at most three enemies for a wave
    ASSERT_NE(lc, nullptr);
    std::vector<int> waveAt;
    // The fourth step brings the timer to exactly 1.0, which is not yet past the interval; the
    // fifth makes it 1.25, sends the wave and restarts it from zero. So waves fall on steps 5, 10
    // and 15.
    for (int u = 1; u <= 16; ++u) {
        lc->update(0.25f);
        if (!EnemyCon::enemys.empty()) waveAt.push_back(u);
        // Cleared after every step, so the cap never holds back a wave and each wave is noted
        // once.
        EnemyCon::clearAll();
    }
    EXPECT_EQ(waveAt, (std::vector<int>{5, 10, 15}));
    EXPECT_FLOAT_EQ(lc->elapsed, 4.0f);
}

TEST_F(LevelConTest, AWaveIsSkippedWhenItWouldFillTheCapExceptInUnlimitedMode) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    // Level 2 allows three: with two out, a decision of one more would reach the cap.
    EnemyCon::spawnEnemy(tEnemyZDJ, 90, {-3000, 300});
    // Both stand far off to the left. They stay there, since only the director is updated, and
    // still count towards the cap.
    EnemyCon::spawnEnemy(tEnemyZDJ, 90, {-3000, 500});
    // Three seconds hold two decisions, and both must be refused: 2 + 1 reaches the cap of 3.
    run(lc, 12, 0.25f);
    EXPECT_EQ(EnemyCon::enemys.size(), 2u);
    // With one enemy left, one more makes two, which is below the cap.
    EnemyCon::erase(0);
    run(lc, 5, 0.25f);
    EXPECT_GT(EnemyCon::enemys.size(), 1u);

    // Unlimited mode on the first scene (cap two) still sends a wave with one enemy out.
    EnemyCon::clearAll();
    // The stage 2 game has to go before another one can start in its place.
    GameScene::clear();
    lc = start(1, true);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    EnemyCon::spawnEnemy(tEnemyZDJ, 90, {-3000, 300});
    // 9 * 0.25 = 2.25 s, just past the two seconds between this level's waves.
    run(lc, 9, 0.25f);
    EXPECT_GT(EnemyCon::enemys.size(), 1u);
}

TEST_F(LevelConTest, EveryLaneTypeComesUpInProportionToItsLanes) {
    LevelCon* lc = start(1);  // lanes: six of 22, three of 23, three of 24
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    std::map<int, int> firstOfWave;
    int waves = 0;
    for (int i = 0; i < 400; ++i) {
        // 400 steps of 2.5 s are 1000 s; without the reset the level would run out and the waves
        // would stop.
        lc->elapsed = 0;
        lc->update(2.5f);
        std::vector<EnemyBase*> sent = listedFrom(0);
        if (!sent.empty()) {
            ++waves;
            // Only the first enemy counts, so that each wave stands for one draw whatever its
            // size.
            ++firstOfWave[sent.front()->type];
        }
        EnemyCon::clearAll();
    }
    ASSERT_EQ(waves, 400);
    std::set<int> kinds;
    for (auto& [type, n] : firstOfWave) kinds.insert(type);
    EXPECT_EQ(kinds, (std::set<int>{22, 23, 24}));
    // Six of twelve lanes make 0.5 and three make 0.25. The margin of 0.1 is 40 waves out of 400,
    // wide enough for chance.
    EXPECT_NEAR(firstOfWave[22] / 400.0, 0.5, 0.1);
    EXPECT_NEAR(firstOfWave[23] / 400.0, 0.25, 0.1);
    EXPECT_NEAR(firstOfWave[24] / 400.0, 0.25, 0.1);
}

TEST_F(LevelConTest, AGroundVehicleOfAKindAlreadyOutIsDrawnAgain) {
    LevelCon* lc = start(3);  // lanes 2 and 3 are armoured cars
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    // Placed by hand far beyond the right edge, as the vehicle that is already out.
    EnemyBase* car = EnemyCon::spawnEnemy(tEnemyZJC, -90, {5000, 110});
    ASSERT_NE(car, nullptr);
    int waves = 0;
    for (int i = 0; i < 120; ++i) {
        lc->elapsed = 0;
        lc->update(1.25f);
        // Index 0 is the car placed above, so the search for a second one starts at 1.
        EXPECT_EQ(listedFrom(1, tEnemyZJC).size(), 0u);
        if (EnemyCon::enemys.size() > 1) ++waves;
        while (EnemyCon::enemys.size() > 1) EnemyCon::erase(int(EnemyCon::enemys.size()) - 1);
    }
    EXPECT_EQ(waves, 120);  // every draw found another lane

    // Without one out, the cars do come.
    EnemyCon::clearAll();
    int cars = 0;
    for (int i = 0; i < 120; ++i) {
        lc->elapsed = 0;
        lc->update(1.25f);
        cars += int(listedFrom(0, tEnemyZJC).size());
        EnemyCon::clearAll();
    }
    // Two of the twelve lanes hold cars, so about 20 of 120 draws should bring one.
    EXPECT_GT(cars, 0);
}

TEST_F(LevelConTest, ADecisionForATypeAtItsCapSpawnsNothing) {
    LevelCon* lc = start(4);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    // With gunships in every lane a new draw cannot find another type, so the decision has to come
    // to nothing.
    setLanes(lc, tEnemyFT);  // at most one gunship at once
    ASSERT_EQ(LevelDataCon::shared()->getPlaneData(4, tEnemyFT)->getTotalMaxNumber(), 1);
    EnemyCon::spawnEnemy(tEnemyFT, 90, {-3000, 700});
    // Each step is longer than the wave interval, which makes four decisions.
    run(lc, 4, 1.25f);
    EXPECT_EQ(EnemyCon::enemys.size(), 1u);
}

TEST_F(LevelConTest, TheLevelsCoinsAndEnergyAreSharedOverTheEnemiesOfADecision) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    setLanes(lc, tEnemyZDJ);  // one to three at once
    LevelData* r = record(2);
    // The level's coins divided by its number of decisions, times the wave size. For example, 140
    // coins over 70 decisions with a wave size of 3 make 6 for one decision, so two enemies carry
    // 3 each.
    const float perDecision = r->moneyTotal / (r->length / r->waveInterval) * float(r->waveSize);
    std::set<size_t> sizes;
    for (int i = 0; i < 60; ++i) {
        lc->elapsed = 0;
        lc->update(1.25f);
        std::vector<EnemyBase*> sent = listedFrom(0);
        ASSERT_FALSE(sent.empty());
        size_t k = sent.size();
        sizes.insert(k);
        for (EnemyBase* e : sent) {
            EXPECT_NEAR(e->money, perDecision / float(k), 1e-4f) << k;
            // Four units of energy are shared by whole-number division: one enemy carries 4, two
            // carry 2 each and three carry 1 each.
            EXPECT_FLOAT_EQ(e->power, float(4 / int(k))) << k;
        }
        EnemyCon::clearAll();
    }
    // Every allowed size has to turn up, otherwise the sharing was not tried for all of them.
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
}

TEST_F(LevelConTest, WaveEnemiesEnterBeyondAnEdgeFacingInAndClearOfEachOther) {
    LevelCon* lc = start(4);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    setLanes(lc, tEnemyZDJ);
    const float w = OrvGlobal::shared()->visibleSize.width;
    auto [lo, hi] = band(4, tEnemyZDJ);
    bool left = false, right = false;
    for (int i = 0; i < 60; ++i) {
        lc->elapsed = 0;
        lc->update(1.25f);
        for (EnemyBase* e : listedFrom(0)) {
            Vec2 p = e->position();
            EXPECT_GE(p.y, lo);
            EXPECT_LE(p.y, hi);
            if (p.x < 0) {
                left = true;
                // Enemies start at least a tenth of the view's width outside the edge, and face 90
                // on the left and -90 on the right, towards the field.
                EXPECT_LE(p.x, -w / 10);
                EXPECT_FLOAT_EQ(e->angle, 90);
            } else {
                right = true;
                EXPECT_GE(p.x, w + w / 10);
                EXPECT_FLOAT_EQ(e->angle, -90);
            }
            // Only enemies on the same side are compared: the product of their x values is
            // positive when both are left of zero or both are right of it.
            for (EnemyBase* o : listedFrom(0))
                if (o != e && o->position().x * p.x > 0) {
                    // The gap is at least twice the smaller radius; the small allowance absorbs
                    // rounding.
                    EXPECT_GE(o->position().distance(p), 2 * std::min(o->radius, e->radius) - 1e-3f);
                }
        }
        EnemyCon::clearAll();
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(LevelConTest, GroundVehiclesRaiseTheWarningSignOfTheirSide) {
    LevelCon* lc = start(3);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    setLanes(lc, tEnemyZJC);
    const eng::Size win = eng::Director::get().winSize();
    // The sign stands 50 points above the tank's position plus its radius offset, so it follows
    // the tank's height and not the vehicle's.
    const float signY = tankPos().y + tank()->radiusOffset.y + 50;
    lc->update(1.25f);
    std::vector<EnemyBase*> cars = listedFrom(0, tEnemyZJC);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_FLOAT_EQ(cars[0]->position().y, 110);
    EXPECT_GT(cars[0]->position().x, win.width);
    EXPECT_FLOAT_EQ(cars[0]->angle, -90);
    ASSERT_TRUE(lc->warningRight);
    EXPECT_TRUE(lc->warningRight->isVisible());
    EXPECT_GT(lc->warningRight->runningActionCount(), 0);  // blinking
    EXPECT_EQ(lc->warningRight->position(), Vec2(win.width - 100, signY));
    // The second starts in the update that sends the vehicle and is not shortened by that update's
    // 1.25 s.
    EXPECT_FLOAT_EQ(lc->getWarningTimeRight(), 1.0f);
    EXPECT_FALSE(lc->warningLeft->isVisible());
    // The sign goes after its second.
    run(lc, 3, 0.25f);
    EXPECT_TRUE(lc->warningRight->isVisible());
    // The three steps before used 0.75 s of the sign's second; this fourth one uses up the rest.
    lc->update(0.25f);
    EXPECT_FALSE(lc->warningRight->isVisible());
    EXPECT_EQ(lc->warningRight->runningActionCount(), 0);
}

TEST_F(LevelConTest, GroundVehiclesComeFromTheRightUpToLevelThreeAndFromEitherSideLater) {
    for (int level : {2, 3, 4, 7}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        LevelCon* lc = start(level);
        ASSERT_NE(lc, nullptr);
        noDrops(lc);
        const float w = OrvGlobal::shared()->visibleSize.width;
        int fromLeft = 0, fromRight = 0;
        for (int i = 0; i < 60; ++i) {
            // Alternates two vehicle types, so the rule about sides is tested for both.
            setLanes(lc, i % 2 ? tEnemyTK : tEnemyZJC);
            lc->elapsed = 0;
            // No sign time is left over from the pass before, so a sign seen below belongs to this
            // pass.
            lc->warningTimeLeft = lc->warningTimeRight = 0;
            lc->update(1.25f);
            std::vector<EnemyBase*> sent = listedFrom(0);
            ASSERT_EQ(sent.size(), 1u);
            float x = sent[0]->position().x;
            if (x < 0) {
                ++fromLeft;
                EXPECT_TRUE(lc->warningLeft->isVisible());
                EXPECT_FLOAT_EQ(lc->warningLeft->position().x, 100);
                EXPECT_FLOAT_EQ(sent[0]->angle, 90);
            } else {
                ++fromRight;
                EXPECT_GE(x, w + w / 10);
                EXPECT_TRUE(lc->warningRight->isVisible());
                EXPECT_FLOAT_EQ(sent[0]->angle, -90);
            }
            EnemyCon::clearAll();
        }
        if (level <= 3) {
            EXPECT_EQ(fromLeft, 0);
        } else {
            // About 30 of 60 are expected on each side; more than 10 proves that both are used
            // without failing by chance.
            EXPECT_GT(fromLeft, 10);
            EXPECT_GT(fromRight, 10);
        }
        // Each level needs a new game, so the old one is cleared before the next start.
        GameScene::clear();
    }
}

// --- supply boxes ---

TEST_F(LevelConTest, ScheduledDropsWaitForCarriersWhichTakeTheNewestFirst) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    for (auto& r : lc->boxSchedule) r->chance = 1;
    // All seven drops are first due at 20 s, and the short step below takes the clock just past
    // it.
    lc->elapsed = 20;
    lc->update(0.01f);
    // All seven came due; the same frame sends the first carrier with the last of them.
    EXPECT_EQ(lc->pendingCount, 6);
    for (auto& r : lc->boxSchedule) {
        // Kind 8 is the one that repeats, so it must stay open after it has succeeded; the others
        // are finished.
        EXPECT_EQ(r->done, r->kind != 8) << r->kind;
        EXPECT_FLOAT_EQ(r->nextTime, 20 + r->interval) << r->kind;
    }
    std::vector<int> carried;
    // One carrier comes per update. Seven passes use up the boxes and three more show that nothing
    // follows; at 0.01 s a step the wave timer stays too low to send a wave.
    for (int i = 0; i < 10; ++i) {
        if (i > 0) lc->update(0.01f);
        std::vector<EnemyBase*> carriers = listedFrom(0, LevelCon::kCarrierType);
        // The carriers stay listed, so the number grows from 1 to 7 and then stands still.
        ASSERT_EQ(carriers.size(), size_t(std::min(i + 1, 7)));
        if (i >= 7) continue;
        EnemyBase* c = carriers.back();
        Box* box = c->carriedBox.get();
        ASSERT_NE(box, nullptr);
        // The box follows its carrier and starts 50 points below it.
        EXPECT_EQ(box->getTarget(), c);
        EXPECT_EQ(box->position(), c->position() + Vec2(0, -50));
        carried.push_back(box->kind);
        auto [lo, hi] = band(2, LevelCon::kCarrierType);
        EXPECT_GE(c->position().y, lo);
        EXPECT_LE(c->position().y, hi);
    }
    // The schedule's order 5, 9, 6, 8, 7, 4, 3 read backwards, because the newest waiting box goes
    // first.
    EXPECT_EQ(carried, (std::vector<int>{3, 4, 7, 8, 6, 9, 5}));
    EXPECT_EQ(lc->pendingCount, 0);
    EXPECT_TRUE(lc->pendingBoxes.empty());

    // Only the coin chest comes again, at its next time.
    EnemyCon::clearAll();
    // Kind 8 succeeded at 20 s and has an interval of 25 s, so it is due again at 45 s.
    lc->elapsed = 45;
    lc->update(0.01f);
    std::vector<EnemyBase*> carriers = listedFrom(0, LevelCon::kCarrierType);
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]->carriedBox->kind, 8);
    EXPECT_EQ(lc->pendingCount, 0);
}

TEST_F(LevelConTest, ADropThatFailsItsChanceIsTriedAgainOneIntervalLater) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    lc->elapsed = 20;
    lc->update(0.01f);
    EXPECT_EQ(lc->pendingCount, 0);
    EXPECT_TRUE(listedFrom(0, LevelCon::kCarrierType).empty());
    for (auto& r : lc->boxSchedule) {
        // A failed chance moves the next time on but does not finish the drop: kind 5, with its
        // interval of 70 s, is tried again at 90 s.
        EXPECT_FALSE(r->done);
        EXPECT_FLOAT_EQ(r->nextTime, 20 + r->interval);
    }
}

TEST_F(LevelConTest, WaveEnemiesAreEachFollowedByACarrierAtTheirHeight) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    setLanes(lc, tEnemyZDJ);
    for (auto& r : lc->boxSchedule) r->chance = 1;
    lc->elapsed = 20;
    // The timer stands at the interval and the step of 0.01 s takes it past, so the drops and the
    // wave fall in the same update.
    lc->waveTimer = lc->waveInterval;  // this frame is a wave
    lc->update(0.01f);
    int k = wavesEnemies(0);
    ASSERT_GE(k, 1);
    std::vector<EnemyBase*> carriers = listedFrom(0, LevelCon::kCarrierType);
    // One carrier for each wave enemy and none besides: the single carrier of a frame without a
    // wave is not added here.
    EXPECT_EQ(int(carriers.size()), k);
    // The seven drops came due before the wave took its boxes, so 7 - k are still waiting.
    EXPECT_EQ(lc->pendingCount, 7 - k);
    // The heights come from the wave enemy's type and not from the carrier's own row.
    auto [lo, hi] = band(2, tEnemyZDJ);
    for (EnemyBase* c : carriers) {
        EXPECT_GE(c->position().y, lo);
        EXPECT_LE(c->position().y, hi);
        ASSERT_NE(c->carriedBox.get(), nullptr);
    }
    // Each wave enemy is directly followed by its carrier.
    for (size_t i = 0; i < EnemyCon::enemys.size(); i += 2) {
        EXPECT_NE(EnemyCon::enemys[i]->type, LevelCon::kCarrierType);
        ASSERT_LT(i + 1, EnemyCon::enemys.size());
        EXPECT_EQ(EnemyCon::enemys[i + 1]->type, LevelCon::kCarrierType);
    }
}

TEST_F(LevelConTest, TheFirstLevelPlacesOneTutorialBoxAtOnceAndOneSixSecondsLater) {
    LevelCon* lc = start(1);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    const eng::Size win = eng::Director::get().winSize();
    auto& boxes = BoxCon::shared()->boxes;
    lc->update(1.0f / 60);
    ASSERT_EQ(boxes.size(), 1u);
    Box* first = boxes[0].get();
    // Kind 9 was queued after kind 5 and comes out first: this queue too is emptied from its
    // newest end.
    EXPECT_EQ(first->kind, 9);
    // It has no target, because it is placed on the field without a carrier.
    EXPECT_EQ(first->getTarget(), nullptr);
    EXPECT_EQ(first->localZ(), 1);
    EXPECT_NEAR(first->position().x, win.width - 100, 100);
    EXPECT_NEAR(first->position().y, win.height - 200, 120);
    // With the first update this makes 356 frames, or 5.93 s, just short of the six seconds.
    run(lc, 355, 1.0f / 60);
    EXPECT_EQ(boxes.size(), 1u);
    // Now at 366 frames, or 6.1 s, so the second box has come.
    run(lc, 10, 1.0f / 60);
    ASSERT_EQ(boxes.size(), 2u);
    Box* second = boxes[1].get();
    EXPECT_EQ(second->kind, 5);
    EXPECT_EQ(second->localZ(), 2);
    EXPECT_GE(second->position().distance(first->position()), 2 * first->radius);
    // Brings the total to about 21 s. The timer has then run out at 0, 6, 12 and 18 s, which gives
    // the count of four below.
    run(lc, 60 * 15, 1.0f / 60);
    EXPECT_EQ(boxes.size(), 2u);
    // The timer runs on every six seconds, but only two boxes are given.
    EXPECT_EQ(lc->tutorialCount, 4);
    EXPECT_TRUE(listedFrom(0, LevelCon::kCarrierType).empty());
}

TEST_F(LevelConTest, ASecondTutorialBoxMovesRightUntilItIsClearOfTheFirst) {
    LevelCon* lc = start(1);
    ASSERT_NE(lc, nullptr);
    noDrops(lc);
    const eng::Size win = eng::Director::get().winSize();
    // A wide box where every placement starts: any first try lies within 160 of its middle.
    Box* blocker = BoxCon::shared()->spwanBox(0, {win.width - 100, win.height - 200});
    ASSERT_NE(blocker, nullptr);
    // Clear means a distance of twice the radius, here 400, so no first try can be free and the
    // box has to be moved.
    blocker->radius = 200;
    lc->update(1.0f / 60);
    ASSERT_EQ(BoxCon::shared()->boxes.size(), 2u);
    Box* placed = BoxCon::shared()->boxes[1].get();
    EXPECT_GE(placed->position().distance(blocker->position()), 2 * blocker->radius);
    // The upper bound shows that the box stops soon after it is clear, between 400 and 521 points
    // away, instead of going on to the right.
    EXPECT_LT(placed->position().distance(blocker->position()), 2 * blocker->radius + 121);
    EXPECT_GT(placed->position().x, blocker->position().x);
}

TEST_F(LevelConTest, NoTutorialBoxesOutsideTheFirstLevelOrInUnlimitedMode) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "level 2");
        LevelCon* lc = start(unlimited ? 1 : 2, unlimited);
        ASSERT_NE(lc, nullptr);
        noDrops(lc);
        // Eight seconds would be enough for both tutorial boxes, the second being due after six.
        run(lc, 60 * 8, 1.0f / 60);
        EXPECT_TRUE(BoxCon::shared()->boxes.empty());
        EnemyCon::clearAll();
        GameScene::clear();
    }
}

// --- the end of a level ---

TEST_F(LevelConTest, TheBossIsCalledOnceTheWavesAreOverAndTheScreenIsClear) {
    const int bossOfScene[8] = {39, 36, 37, 40, 35, 38, 34, 41};
    // Recording the calls makes it possible to check type, heading and place for all eight stages
    // without building a boss.
    LevelCon::bossSpawner = &recordBossCall;
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        g_bossCalls.clear();
        // Events are counted per stage, so the calls of the stage before must go.
        host.calls.clear();
        LevelCon* lc = start(stage);
        ASSERT_NE(lc, nullptr);
        noDrops(lc);
        // A single enemy far outside the view is enough to hold back the boss call.
        EnemyBase* straggler = EnemyCon::spawnEnemy(tEnemyZDJ, 90, {-3000, 500});
        lc->elapsed = record(stage)->length;
        // A whole minute past the end: as long as the straggler is listed, neither a boss nor a
        // new wave may come.
        run(lc, 120, 0.5f);
        EXPECT_TRUE(g_bossCalls.empty());
        EXPECT_EQ(lc->phaseFlag, LevelCon::kWavesRunning);
        EXPECT_EQ(EnemyCon::enemys.size(), 1u);  // no more waves either
        // The straggler was the last obstacle, so the very next update makes the call.
        EnemyCon::erase(straggler);
        lc->update(0.5f);
        ASSERT_EQ(g_bossCalls.size(), 1u);
        const eng::Size win = eng::Director::get().winSize();
        EXPECT_EQ(g_bossCalls[0].type, bossOfScene[stage - 1]);
        EXPECT_FLOAT_EQ(g_bossCalls[0].heading, 0);
        // The middle of the screen, 400 points above its top edge, so the boss enters from
        // outside.
        EXPECT_EQ(g_bossCalls[0].at, Vec2(win.width * 0.5f, win.height + 400));
        EXPECT_EQ(lc->phaseFlag, LevelCon::kBossCalled);
        EXPECT_EQ(countEvents("bossenter" + std::to_string(stage)), 1);
        EXPECT_EQ(eng::AudioEngine::shared().currentMusic(), "music/boss2.mp3");
        // Ten more seconds on a clear screen must not bring a second call; the phase flag is what
        // stops it.
        run(lc, 20, 0.5f);
        EXPECT_EQ(g_bossCalls.size(), 1u);
        EXPECT_EQ(countEvents("bossenter" + std::to_string(stage)), 1);
        GameScene::clear();
    }
}

TEST_F(LevelConTest, TheCalledBossEntersThePlayField) {
    LevelCon* lc = start(5);  // the plain boss
    ASSERT_NE(lc, nullptr);
    // Here the real spawner is in place, so the boss is built and joins the scene.
    lc->elapsed = record(5)->length + 1;
    lc->update(0.5f);
    ASSERT_EQ(BossCon::bosses.size(), 1u);
    EXPECT_EQ(BossCon::bosses[0]->type, tBossPingyuan);
    EXPECT_EQ(BossCon::bosses[0]->parent(), game);
}

TEST_F(LevelConTest, ABossAlreadyOutIsNotCalledAgain) {
    LevelCon::bossSpawner = &recordBossCall;
    LevelCon* lc = start(5);
    ASSERT_NE(lc, nullptr);
    ASSERT_NE(BossCon::spawnBoss(tBossPingyuan, 0, {600, 1100}), nullptr);
    lc->elapsed = record(5)->length + 1;
    lc->update(0.5f);
    EXPECT_TRUE(g_bossCalls.empty());
    // The phase moves on although nothing was spawned, so the director does not try again once
    // that boss is gone.
    EXPECT_EQ(lc->phaseFlag, LevelCon::kBossCalled);
}

TEST_F(LevelConTest, UnlimitedModeCyclesTheScenesAndDoublesTheDamageFactorAfterTheEighth) {
    LevelCon::bossSpawner = &recordBossCall;
    LevelCon* lc = start(1, true);
    ASSERT_NE(lc, nullptr);
    OrvGlobal* g = OrvGlobal::shared();
    ASSERT_EQ(g->sceneId, 1);
    EXPECT_EQ(lc->level, 1);
    std::vector<int> scenes;
    std::vector<float> factors;
    for (int pass = 0; pass < 17; ++pass) {
        // Power mode and listed enemies both hold back the end of the waves, so each pass removes
        // them before it moves the clock.
        Player::isPowerKill = false;
        EnemyCon::clearAll();
        // Taken from the level now loaded, because the length may differ from scene to scene.
        lc->elapsed = record(lc->level)->length + 0.5f;
        lc->update(0.5f);
        scenes.push_back(g->sceneId);
        factors.push_back(g->difficulty);
        EXPECT_EQ(lc->level, g->sceneId);
        // Moving on reloads the tables, which puts the clock back to zero and reopens the waves.
        EXPECT_FLOAT_EQ(lc->elapsed, 0);
        EXPECT_EQ(lc->phaseFlag, LevelCon::kWavesRunning);
        EXPECT_EQ(GameBgLayer::shared()->sceneIndex, g->sceneId);
    }
    EXPECT_EQ(scenes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    // The factor doubles when scene 8 wraps round to scene 1, on passes 8 and 16: seven passes at
    // 1, eight at 2 and the last two at 4.
    EXPECT_EQ(factors, (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4}));
    // In unlimited mode the next scene takes the place of the boss call.
    EXPECT_TRUE(g_bossCalls.empty());
    EXPECT_EQ(countEvents("bossenter1"), 0);
}

// --- power mode ---

TEST_F(LevelConTest, PowerModeSendsSwarmsOfHarmlessTenPointEnemiesAndNothingElse) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "level 2");
        LevelCon* lc = start(unlimited ? 1 : 2, unlimited);
        ASSERT_NE(lc, nullptr);
        noDrops(lc);
        lc->waveInterval = 1;  // a batch every two thirds of a second
        Player::isPowerKill = true;
        // Half a second is still short of the 0.67 s between batches; the third step makes 0.75 s
        // and sends one.
        run(lc, 2, 0.25f);
        EXPECT_TRUE(EnemyCon::enemys.empty());
        lc->update(0.25f);
        ASSERT_EQ(EnemyCon::enemys.size(), 10u);
        for (auto& e : EnemyCon::enemys) {
            // Each type must come from the power list and not from the level's lanes.
            EXPECT_NE(std::find(kPowerList.begin(), kPowerList.end(), e->type), kPowerList.end()) << e->type;
            EXPECT_EQ(e->fireTimes, 0);
            EXPECT_FLOAT_EQ(e->HP, 10);
            EXPECT_FLOAT_EQ(e->maxHP, 10);
            // Every swarm enemy carries a fixed sum, 2 in unlimited mode and 5 otherwise, instead
            // of a share of the level's coins.
            EXPECT_FLOAT_EQ(e->money, unlimited ? 2.0f : 5.0f);
            EXPECT_FLOAT_EQ(e->angle, e->position().x < 0 ? 90.0f : -90.0f);
        }
        EXPECT_FLOAT_EQ(lc->waveTimer, 0);  // the waves wait
        // The level's clock does run on during power mode: three steps of 0.25 s.
        EXPECT_FLOAT_EQ(lc->elapsed, 0.75f);
        // The end of the waves waits for power mode to finish.
        EnemyCon::clearAll();
        // Far beyond any length used here, so only power mode can be what keeps the level from
        // ending.
        lc->elapsed = 1000;
        lc->update(0.25f);
        EXPECT_EQ(lc->phaseFlag, LevelCon::kWavesRunning);
        EXPECT_EQ(OrvGlobal::shared()->sceneId, unlimited ? 1 : 2);
        Player::isPowerKill = false;
        EnemyCon::clearAll();
        GameScene::clear();
    }
}

TEST_F(LevelConTest, TheFirstLevelsTutorialBoxWaitsWhilePowerModeRuns) {
    LevelCon* lc = start(1);
    ASSERT_NE(lc, nullptr);
    // The first box is due in the first frame, so its absence is the work of power mode.
    Player::isPowerKill = true;
    run(lc, 30, 1.0f / 60);
    EXPECT_TRUE(BoxCon::shared()->boxes.empty());
    Player::isPowerKill = false;
    // The box was put off, not lost: one frame after power mode ends it is there.
    lc->update(1.0f / 60);
    EXPECT_EQ(BoxCon::shared()->boxes.size(), 1u);
}

// --- lifecycle ---

TEST_F(LevelConTest, OnlyPlayTimeCounts) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    // Every state but gsPlaying gets five seconds of updates, and none of them may move the clock
    // or send an enemy.
    for (int state : {gsStart, gsIntro, gsPaused, gsBossDown, gsClearing, gsPassed, gsTankDown, gsLost}) {
        gameState = state;
        run(lc, 10, 0.5f);
    }
    EXPECT_FLOAT_EQ(lc->elapsed, 0);
    EXPECT_TRUE(EnemyCon::enemys.empty());
    gameState = gsPlaying;
    lc->update(0.5f);
    EXPECT_FLOAT_EQ(lc->elapsed, 0.5f);
}

TEST_F(LevelConTest, ClearTakesTheSignsOffTheSceneAndTheNextUseBuildsAFreshDirector) {
    LevelCon* lc = start(2);
    ASSERT_NE(lc, nullptr);
    ASSERT_TRUE(lc->warningLeft && lc->warningRight);
    EXPECT_EQ(lc->warningLeft->parent(), game);
    EXPECT_EQ(lc->warningRight->parent(), game);
    EXPECT_FALSE(lc->warningLeft->isVisible());
    // Watches the sign without keeping it alive.
    eng::WeakPtr<eng::Sprite> left(lc->warningLeft.get());
    LevelCon::clear();
    EXPECT_EQ(LevelCon::current(), nullptr);
    // References waiting in the autorelease pool would keep the sign alive; once they are dropped,
    // the weak pointer shows whether anything else still holds it.
    eng::AutoreleasePool::drain();
    EXPECT_EQ(left.get(), nullptr);
    LevelCon* fresh = LevelCon::shared();
    // A new director has no level until setSceneLeve is called, and -1 marks that.
    EXPECT_EQ(fresh->level, -1);
    EXPECT_EQ(fresh->levelParam, -1);
    // The scene itself is still there, so the new signs are attached to the same game.
    EXPECT_EQ(fresh->warningLeft->parent(), game);
}

// --- in the running scene ---

using LevelConScenario = LevelConTest;

TEST_F(LevelConScenario, TheGameStartsItsLevelAndShowsItsProgress) {
    game = play(2);
    ASSERT_NE(game, nullptr);
    LevelCon* lc = LevelCon::current();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->level, 2);
    // The scene runs through its banner by itself here, in contrast to start(), which sets the
    // state by hand.
    playUntilPlaying();
    EXPECT_LT(lc->elapsed, 0.05f);  // the banner's four seconds did not count
    seconds(7);
    EXPECT_NEAR(lc->elapsed, 7, 0.05f);
    // Seven seconds of this stage's 70 are a tenth of the bar.
    EXPECT_NEAR(game->hud->m_StageProgress, 7.0f / 70, 0.002f);
    EXPECT_FALSE(EnemyCon::enemys.empty());  // the waves have begun
}

TEST_F(LevelConScenario, AnUnlimitedGameStartsOnTheFirstScenesTablesWithoutProgress) {
    game = play(1, true);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(LevelCon::current(), nullptr);
    EXPECT_EQ(LevelCon::current()->level, 1);
    playUntilPlaying();
    seconds(3);
    // An unlimited game has no end to measure against, so the bar stays empty while time passes.
    EXPECT_FLOAT_EQ(game->hud->m_StageProgress, 0);
}

TEST_F(LevelConScenario, LeavingTheGameClearsTheDirector) {
    game = play(2);
    ASSERT_NE(LevelCon::current(), nullptr);
    GameScene::clear();
    // The frames under the new scene let the old one go, and the director and its enemies must not
    // survive it.
    eng::Director::get().runWithScene(eng::Scene::create());
    ticks(2);
    EXPECT_EQ(LevelCon::current(), nullptr);
    EXPECT_TRUE(EnemyCon::enemys.empty());
}

// --- a whole first stage, headless ---

namespace stage_run {

// Where the finger goes: under the lowest enemy on screen, else to a free box, else the middle.
float aimX() {
    const float w = OrvGlobal::shared()->visibleSize.width;
    EnemyBase* lowest = nullptr;
    for (auto& e : EnemyCon::enemys) {
        float x = e->position().x;
        // Enemies within 40 points of an edge or outside the view are left out, so the finger does
        // not chase those still coming in.
        if (x < 40 || x > w - 40) continue;
        if (!lowest || e->position().y < lowest->position().y) lowest = e.get();
    }
    if (lowest) return lowest->position().x;
    // A box with a target still hangs on its carrier and cannot be collected, so only free ones
    // attract the finger.
    for (auto& b : BoxCon::shared()->boxes)
        if (!b->getTarget() && b->position().x > 0 && b->position().x < w) return b->position().x;
    return w / 2;
}

// Turns a recorded call into one line of text: method, signature, then the arguments, with strings
// in quotes.
std::string describe(const ih_test::RecordingHost::Call& c) {
    std::string line = c.method + " " + c.signature;
    for (const auto& a : c.args) {
        line += " ";
        switch (a.kind) {
            case platform::HostArg::Kind::Int:
                line += std::to_string(a.i);
                break;
            case platform::HostArg::Kind::Bool:
                line += a.b ? "true" : "false";
                break;
            case platform::HostArg::Kind::String:
                line += "\"" + a.s + "\"";
                break;
        }
    }
    return line;
}

}  // namespace stage_run

TEST_F(LevelConScenario, StageOneSendsItsWavesTheTankShootsThemDownAndTheBossIsCalled) {
    // Pictures and the list of host calls are written only if this variable names a folder; the
    // checks on the stage itself run either way.
    const char* shotDir = std::getenv("IRONHAIL_SHOT_DIR");
    if (shotDir) std::filesystem::create_directories(shotDir);
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });

    eng::HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    game = play(1);
    ASSERT_NE(game, nullptr);
    GameScene* g = game;
    const Vec2 centre = OrvGlobal::shared()->screenCenter;
    driver.step(1);
    // A first game opens with the help page; a tap closes it.
    if (eng::Director::get().isPaused()) {
        driver.tap(centre);
        driver.step(1);
    }
    ASSERT_FALSE(eng::Director::get().isPaused());

    // Holds every enemy that was ever listed. The references keep them readable after the manager
    // has dropped them, so the end of the test can tell how each one went.
    std::vector<eng::RefPtr<EnemyBase>> seen;
    std::set<int> boxKindsSeen;
    bool touching = false;
    // Adds up the player's projectiles on every tick, so one shot counts many times; only zero or
    // more than zero means anything.
    int shots = 0;
    float lastY = 250;
    LevelCon* lc = nullptr;
    // 7200 ticks, or two minutes at 60 a second: an upper limit in case the boss is never called.
    const int limit = 60 * 120;
    int tick = 0;
    int bossCalledAt = -1;
    bool waveShot = false;
    for (; tick < limit; ++tick) {
        // The finger moves four times a second. The first time it goes down and after that it
        // slides, always at the same height.
        if (tick % 15 == 0 && gameState == gsPlaying) {
            Vec2 finger(stage_run::aimX(), lastY);
            if (!touching)
                driver.touchBegan(finger);
            else
                driver.touchMoved(finger);
            touching = true;
        }
        driver.step(1);
        // The tank is sturdy enough for the run: it is about the director and the pass.
        if (Player* t = tank()) t->HP = t->maxHP;
        lc = LevelCon::current();
        ASSERT_NE(lc, nullptr);
        // An enemy stays listed over many ticks, so it is added only if it is not yet known.
        for (auto& e : EnemyCon::enemys)
            if (std::find(seen.begin(), seen.end(), e) == seen.end()) seen.push_back(e);
        for (auto& b : BoxCon::shared()->boxes) boxKindsSeen.insert(b->kind);
        for (auto& b : BulletCon::bullets)
            if (b->owner == oPlayer) ++shots;
        // A picture of an enemy in the open under fire, once.
        if (shotDir && !waveShot && tick > 60 * 12) {
            bool open = false;
            for (auto& e : EnemyCon::enemys)
                if (e->position().x > 250 && e->position().x < OrvGlobal::shared()->visibleSize.width - 250)
                    open = true;
            if (open && shots > 0) {
                waveShot = true;
                driver.render();
                EXPECT_TRUE(driver.savePng(std::string(shotDir) + "/stage1_wave.png"));
            }
        }
        if (shotDir && (tick == 60 * 10 || tick == 60 * 30)) {
            driver.render();
            EXPECT_TRUE(
                driver.savePng(std::string(shotDir) + "/stage1_" + std::to_string(tick / 60) + "s.png"));
        }
        // Only the first tick of the new phase is kept, as the start of the three seconds below.
        if (lc->phaseFlag == LevelCon::kBossCalled && bossCalledAt < 0) bossCalledAt = tick;
        // Runs on for three seconds after the call, so the boss is on its way in when the checks
        // begin.
        if (bossCalledAt >= 0 && tick > bossCalledAt + 60 * 3) break;
    }
    if (touching) driver.touchEnded(Vec2(stage_run::aimX(), lastY));
    ASSERT_GE(bossCalledAt, 0) << "the boss was never called";
    // The waves are over, but the stage itself is not: the boss has still to be fought.
    EXPECT_EQ(gameState, gsPlaying);
    EXPECT_GT(lc->elapsed, record(1)->length);

    int killed = 0, flewOff = 0;
    for (auto& e : seen) {
        // Enemies still listed are neither shot down nor gone. Of the rest, those no longer alive
        // were killed and the others left the field.
        if (std::find(EnemyCon::enemys.begin(), EnemyCon::enemys.end(), e) != EnemyCon::enemys.end())
            continue;
        if (!e->isAlive)
            ++killed;
        else
            ++flewOff;
    }
    // Fifty seconds of waves every two seconds, one enemy at a time.
    EXPECT_GE(int(seen.size()), 8);
    EXPECT_GE(killed, 4);
    EXPECT_GT(shots, 0);
    // Both tutorial boxes were handed out.
    EXPECT_TRUE(boxKindsSeen.count(9));
    EXPECT_TRUE(boxKindsSeen.count(5));
    // The clock is past the stage's length, and the bar stops at full instead of going beyond 1.
    EXPECT_FLOAT_EQ(g->hud->m_StageProgress, 1.0f);

    // The boss of the first scene was called and is on its way in.
    ASSERT_EQ(BossCon::bosses.size(), 1u);
    EXPECT_EQ(BossCon::bosses[0]->type, tBossConglin);
    EXPECT_EQ(countEvents("bossenter1"), 1);
    EXPECT_EQ(eng::AudioEngine::shared().currentMusic(), "music/boss2.mp3");

    if (shotDir) {
        driver.render();
        EXPECT_TRUE(driver.savePng(std::string(shotDir) + "/stage1_boss_call.png"));
        std::ofstream out(std::string(shotDir) + "/stage1_host_calls.txt");
        for (const auto& c : host.calls) out << stage_run::describe(c) << "\n";
        out << "enemies seen " << seen.size() << ", shot down " << killed << ", flew off " << flewOff
            << ", boss called at tick " << bossCalledAt << "\n";
    }
    eng::setLogSink(nullptr);
}

}  // namespace
