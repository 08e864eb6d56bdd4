#pragma once
#include <gtest/gtest.h>

#include "app/game_scene.h"
#include "autoplay/recording.h"
#include "common/game_data_encrytion.h"
#include "common/random_engine.h"
#include "data/player_weapon_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/user_defaults.h"
#include "tests/app/game_fixture.h"

namespace ih_test {

// A game world whose records are put back as they were afterwards (they live for the whole process),
// with the content-error counters started from zero.
class AutoplayWorld : public GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_TRUE(saved_.capture());
        eng::AssetErrors::reset();
        eng::UserDefaults::resetSaveFailures();
    }
    void TearDown() override {
        GameWorld::TearDown();
        saved_.apply();
        // Putting the records back saved them: on disk now, while this test's folder is still there,
        // not at the next test's first tick.
        Common::GameDataEncrytion::GetInstance()->Commit();
        Common::RandomEngine::ClearSeed();
    }
    // Between two games of one test, what TearDown does after the last: a won game leaves the director
    // paused under its result dialog.
    static void endGame() {
        GameScene::clear();
        eng::Director::get().reset();
    }
    static PlayerWeaponData* weapons() {
        return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
    }

    autoplay::ProfileSnapshot saved_;
};

}  // namespace ih_test
