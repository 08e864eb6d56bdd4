#pragma once
#include <gtest/gtest.h>

#include "app/game_scene.h"
#include "common/data_pool.h"
#include "data/game_records.h"
#include "game/audio/voice_con.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "tests/engine/storage/temp_dir.h"

namespace ih_test {

// A game world for one test: its own save folder, the generated assets, a fixed seed, the records
// registered, and the director torn down afterwards.
class GameWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(save_.ok());
        eng::Director::get().reset();
        eng::Director::get().setFrameSize(1365, 768);
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::FileUtils::shared().setWritablePath(save_.path());
        eng::UserDefaults::reopenShared();
        eng::setLogQuiet(true);
        SetGameSeed(1234);
        RegisterGameRecords();
        // The records and the audio facade outlive tests: the records are read back from this test's
        // empty store and the sound switches turned on, whatever an earlier test left; every game starts
        // as a returning player's, without the help picture.
        Common::DataPool::GetInstance()->Load();
        VoiceCon* voice = VoiceCon::shared();
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        if (PlayerInfoData* p = profile()) p->m_NewPlayer = 0;
    }
    void TearDown() override {
        GameScene::clear();
        eng::Director::get().reset();
        eng::UserDefaults::reopenShared();
        SetGameSeed(std::nullopt);
        eng::setLogQuiet(false);
    }
    static PlayerInfoData* profile() {
        return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    }
    UIEventData* flags() {
        return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    }
    // Starts a game at a 1-based stage (or unlimited) and returns its layer.
    GameScene* startGame(int stage, bool unlimited = false) {
        flags()->m_CurrentStage = unlimited ? 99 : stage - 1;
        eng::Director::get().runWithScene(GameScene::createScene());
        return GameScene::current();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) eng::Director::get().tick();
    }
    void seconds(float s) { ticks(int(s * 60.0f + 0.5f)); }
    // Ticks until the game state leaves `from`; the number of ticks it took (or -1 after `limit`).
    int ticksWhile(int from, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            eng::Director::get().tick();
            if (gameState != from) return i;
        }
        return -1;
    }

    TempDir save_;
};

}  // namespace ih_test
