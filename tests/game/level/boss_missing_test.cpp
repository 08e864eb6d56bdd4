/*
 * Makes the boss of stage 2 impossible to build by pointing the asset root at an empty folder for
 * a single director update. The level then has to end by the tank's death and log one reason,
 * instead of waiting for a boss that cannot come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "game/bosses/boss_con.h"
#include "game/core/game_state.h"
#include "game/level/level_con.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "tests/engine/storage/temp_dir.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

// The city boss's skeleton, atlas or page gone: the level must still end, and say why.
class BossMissing : public ih_test::EnemyWorld {
  protected:
    void TearDown() override {
        eng::FileUtils::shared().setAssetRoot(root_);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        EnemyWorld::TearDown();
        // The pictures looked up under the empty folder are not the next test's errors.
        eng::AssetErrors::reset();
    }
    // Read when the fixture is built, before any test changes the root, so TearDown can restore it
    // even after a failed assertion.
    std::string root_ = eng::FileUtils::shared().assetRoot();
};

TEST_F(BossMissing, ABossThatCannotBeBuiltEndsTheLevelWithTheReason) {
    eng::Node* game = play(2);  // the city boss's stage
    ASSERT_NE(game, nullptr);
    gameState = gsPlaying;
    LevelCon* lc = LevelCon::current();
    ASSERT_NE(lc, nullptr);
    ASSERT_NE(Player::current(), nullptr);
    ASSERT_TRUE(Player::current()->isAlive);
    // The boss is called only on a clear screen.
    EnemyCon::clearAll();

    ih_test::TempDir empty;
    ASSERT_TRUE(empty.ok());
    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    eng::FileUtils::shared().setAssetRoot(empty.path());
    // One second past the stage's length, so the next update finds the waves over.
    lc->elapsed = LevelDataCon::shared()->getLevelData(2)->length + 1;
    lc->update(0.5f);
    eng::FileUtils::shared().setAssetRoot(root_);

    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(lc->phaseFlag, LevelCon::kBossCalled);
    EXPECT_FALSE(Player::current()->isAlive) << "the game must end, not wait for a boss forever";
    int reasons = 0;
    // A line counts only if it holds both phrases; the comparison adds 1 or 0.
    for (const auto& l : lines)
        reasons += l.find("cannot go on") != std::string::npos && l.find("rebuild") != std::string::npos;
    EXPECT_EQ(reasons, 1);
    EnemyCon::clearAll();
}

}  // namespace
