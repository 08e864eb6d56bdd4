#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/ironhail_app.h"
#include "common/base64.h"
#include "common/game_data_encrytion.h"
#include "data/player_weapon_data.h"
#include "engine/app/headless.h"
#include "engine/storage/store_format.h"
#include "tests/engine/storage/counting_calls.h"
#include "tests/screens/home/front_test_support.h"

namespace {

using Common::GameDataEncrytion;

// Phone storage is slow: the game writes its save at most once a tick, and at the points where it
// may stop.
class StoreWritesScenario : public ih_test::FrontWorld {
  protected:
    void TearDown() override {
        GameScene::clear();
        eng::Director::get().reset();
        eng::FileUtils::shared().setWritablePath(save_.path());
        FrontWorld::TearDown();
    }
    // The value text the store file in dir holds for a name, or "-" when it holds none.
    static std::string onDisk(const std::string& dir, const std::string& name) {
        std::ifstream in(dir + "/" + eng::UserDefaults::kFileName, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        eng::StoreEntries entries;
        std::string reason;
        if (!eng::decodeStore(bytes, entries, reason)) return "-";
        auto it = entries.find(Common::base64_encode(name));
        return it == entries.end() ? "-" : Common::base64_decode(it->second);
    }
};

// A new player's first start writes every record's defaults: one durable write by the first frame,
// holding the whole profile.
TEST_F(StoreWritesScenario, AFreshProfileLaunchesWithOneDurableWrite) {
    struct Case {
        const char* what;
        std::optional<LaunchChoice> choice;
    };
    const Case cases[] = {{"home screen", std::nullopt},
                          {"stage 1 started directly", LaunchChoice{1, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ih_test::TempDir folder;
        ASSERT_TRUE(folder.ok());
        eng::FileUtils::shared().setWritablePath(folder.path());
        eng::UserDefaults::reopenShared();
        // The records live for the process: the launch registers and loads them again, as a new one does.
        Common::DataPool::GetInstance()->m_Initialized = false;
        ih_test::CountingCalls calls;
        eng::HeadlessDriver driver;
        ASSERT_TRUE(driver.ok());
        IronhailApp app = c.choice ? IronhailApp(*c.choice) : IronhailApp();
        ASSERT_TRUE(app.didFinishLaunching());
        ASSERT_TRUE(Common::DataPool::GetInstance()->m_Initialized);
        EXPECT_EQ(calls.storeWrites(), 0) << "the defaults wait for the end of the first tick";
        EXPECT_EQ(profile()->m_Progress, 1);
        driver.step(1);
        driver.render();
        EXPECT_EQ(calls.storeWrites(), 1);
        EXPECT_EQ(calls.digestWrites(), 1);
        EXPECT_EQ(calls.fsyncs, 2);
        EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
        // The next start finds the whole profile.
        eng::UserDefaults::reopenShared();
        PlayerInfoData info;
        PlayerWeaponData weapons;
        EXPECT_TRUE(info.Load());
        EXPECT_TRUE(weapons.Load());
        GameScene::clear();
        eng::Director::get().reset();
        eng::UserDefaults::reopenShared();
    }
}

// The tick that wins a stage saves the coins and the progress it opened: one durable write holds both,
// and the ticks before it, with nothing to save, write nothing.
TEST_F(StoreWritesScenario, TheTickThatWinsAStageSavesWithOneDurableWrite) {
    IronhailApp app(LaunchChoice{1, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    ASSERT_EQ(gameState, gsPlaying);
    GameScene* g = GameScene::current();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(int(profile()->m_Progress), 1);
    profile()->AddMoneyWithoutSace(PlayerInfoData::SafeInt(345));
    g->gamePrePass();
    ticks(1);
    ih_test::CountingCalls calls;
    int ticksRun = 0;
    while (gameState != gsPassed && ticksRun < 1000) {
        ticks(1);
        ++ticksRun;
        if (gameState != gsPassed) {
            EXPECT_EQ(calls.storeWrites(), 0) << "tick " << ticksRun;
        }
    }
    ASSERT_EQ(gameState, gsPassed);
    EXPECT_EQ(calls.storeWrites(), 1);
    EXPECT_EQ(calls.digestWrites(), 1);
    EXPECT_EQ(calls.fsyncs, 2);
    // The coins of the game with the stage's reward on top.
    EXPECT_GT(int(profile()->m_Money), 345);
    EXPECT_EQ(onDisk(save_.path(), "PlayerMoney"), std::to_string(int(profile()->m_Money)));
    EXPECT_EQ(onDisk(save_.path(), "PlayerProgress"), "2");
}

// Every way the game stops keeps a coin saved just before it: outside a tick, as a button's handler
// saves, the value waits for the next tick's end, which these may never reach.
TEST_F(StoreWritesScenario, ACoinSavedJustBeforeTheGameStopsIsOnDisk) {
    struct Case {
        const char* what;
        std::function<void(IronhailApp&)> stop;
    };
    const Case cases[] = {
        {"quit, the window closed or a signal", [](IronhailApp& a) { a.willTerminate(); }},
        {"the app goes to the background", [](IronhailApp& a) { a.didEnterBackground(); }},
        {"a headless run ends", [](IronhailApp&) { eng::Director::get().reset(); }},
        {"the game loop's next tick", [](IronhailApp&) { eng::Director::get().tick(); }},
    };
    int coins = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IronhailApp app(LaunchChoice{2, false});
        ASSERT_TRUE(app.didFinishLaunching());
        ticks(2);
        ASSERT_TRUE(inGame());
        ++coins;
        profile()->m_Money = coins;
        profile()->SaveMoney();
        ASSERT_NE(onDisk(save_.path(), "PlayerMoney"), std::to_string(coins)) << "written before its time";
        c.stop(app);
        // The coins of the game with the stage's reward on top.
        EXPECT_GT(int(profile()->m_Money), 345);
        EXPECT_EQ(onDisk(save_.path(), "PlayerMoney"), std::to_string(int(profile()->m_Money)));
        EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
        eng::UserDefaults::reopenShared();
        EXPECT_EQ(int(stored()->m_Money), coins);
        app.willEnterForeground();
        GameScene::clear();
        eng::Director::get().reset();
    }
}

}  // namespace
