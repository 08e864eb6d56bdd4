#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/game_run.h"
#include "autoplay/menu_driver.h"
#include "autoplay/state_hash.h"
#include "engine/scene/director.h"
#include "game/core/orv_global.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/rewards/ui_lottery_layer.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

// A new player's campaign driven by the bot through every screen, by touches only.
class E2ECampaign : public ih_test::HudWorld {
  protected:
    bool startsSignedIn() const override { return false; }
    void SetUp() override {
        HudWorld::SetUp();
        // A first start: the help picture and the daily award are both still to come.
        profile()->m_NewPlayer = 1;
        profile()->SaveNewPlayer();
        flags()->m_CurrentStage = -1;
        UIMapScene::wayPointCounter = 1;
    }
    autoplay::RunConfig config(int64_t ticks = -1) {
        autoplay::RunConfig c;
        c.campaign = true;
        c.autoplay = true;
        c.seed = 1;
        c.clock = ih_test::localNoon(2026, 6, 15);
        c.maxTicks = ticks;
        return c;
    }
    template <class T>
    static T* find(eng::Node* root) {
        T* found = nullptr;
        if (root)
            root->walkInDrawOrder([&](eng::Node* n) {
                if (!found) found = dynamic_cast<T*>(n);
            });
        return found;
    }
    static eng::Scene* running() { return eng::Director::get().runningScene(); }
};

TEST_F(E2ECampaign, AFreshProfileGoesFromTheHomeScreenThroughStageOneToStageTwosGame) {
    autoplay::GameRun run(config(30000));
    ASSERT_TRUE(run.start());
    autoplay::MenuDriver* driver = run.menu();
    ASSERT_NE(driver, nullptr);
    // The screens in the order they came (each once per visit), and what was seen on the way.
    std::vector<std::string> screens;
    bool flipPicked = false, winDialog = false, pathGrew = false, lotterySpun = false;
    int infoStage = 0, levelsBefore = -1, levelsAfterUpgrade = -1, coinsBeforeUpgrade = -1;
    auto levels = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += weapons()->GetWeaponLevel(i);
        return n;
    };
    bool stageTwoPlaying = false;
    while (run.step()) {
        const std::string& s = driver->screen();
        if (!s.empty() && (screens.empty() || screens.back() != s)) {
            screens.push_back(s);
            if (s == "upgrade" && coinsBeforeUpgrade < 0) {
                coinsBeforeUpgrade = profile()->m_Money.GetValue();
                levelsBefore = levels();
            }
        }
        if (GameScene* g = GameScene::current(); g && g->hud) {
            if (auto* flip = find<UIGameFlipwardLayer>(g->hud)) flipPicked = flipPicked || flip->m_Picked;
            if (auto* d = find<UIDialogLayer>(g->hud); d && d->m_DialogType == UIDialogLayer::kGameWin)
                winDialog = true;
        }
        if (UIMapScene* m = UIMapScene::inScene(running())) {
            pathGrew = pathGrew || m->isAnimating;
            if (m->infoLayer) infoStage = m->infoLayer->stage;
        }
        if (find<UILotteryLayer>(running()) && find<UILotteryLayer>(running())->spinning) lotterySpun = true;
        if (s == "upgrade") levelsAfterUpgrade = levels();
        if (s == "game" && OrvGlobal::shared()->levelId == 2 && gameState == gsPlaying) {
            stageTwoPlaying = true;
            break;
        }
    }
    ASSERT_TRUE(stageTwoPlaying) << run.summary();
    EXPECT_FALSE(run.failed()) << run.failure();
    // A new player's first start goes straight into stage 1; the map and the info panel of stage 2 come
    // after its win, then the upgrade screen and stage 2.
    const std::vector<std::string> expected = {"award", "home", "game", "map", "info", "upgrade"};
    std::vector<std::string> firstVisits;
    for (const std::string& s : screens)
        if (std::find(firstVisits.begin(), firstVisits.end(), s) == firstVisits.end() && s != "lottery")
            firstVisits.push_back(s);
    EXPECT_EQ(firstVisits, expected);
    EXPECT_EQ(screens.back(), "game");
    // The award was claimed, stage 1 won through its cards and dialog, the path grew to stage 2.
    EXPECT_EQ(profile()->m_TotalSignTimes.GetValue(), 1);
    ASSERT_EQ(driver->games().size(), 1u);
    const autoplay::FinishedGame& first = driver->games()[0];
    EXPECT_EQ(first.stage, 1);
    EXPECT_TRUE(first.won);
    EXPECT_GT(first.coins, 0);
    EXPECT_EQ(first.line().rfind("game: stage=1 state=won ticks=", 0), 0u) << first.line();
    EXPECT_TRUE(flipPicked);
    EXPECT_TRUE(winDialog);
    EXPECT_TRUE(pathGrew);
    EXPECT_EQ(infoStage, 2);
    EXPECT_EQ(profile()->m_Progress.GetValue(), 2);
    // The upgrade screen spent the sign-in's free spin and bought levels while they were affordable.
    EXPECT_TRUE(lotterySpun);
    EXPECT_EQ(profile()->GetFreeLottery(), 0);
    EXPECT_GT(levelsAfterUpgrade, levelsBefore);
    EXPECT_FALSE(autoplay::MenuDriver::wantUpgrade()) << "it left the upgrade screen with coins to spend";
    EXPECT_GT(driver->taps(), 8);
}

TEST_F(E2ECampaign, ARecordedMenuAndGameSegmentReplaysWithoutDesync) {
    // Award, home, stage 1 and its end, the map, the upgrade screen and the start of stage 2.
    autoplay::RunConfig c = config(6600);
    c.record = true;
    autoplay::GameRun recorded(c);
    ASSERT_TRUE(recorded.start());
    ASSERT_TRUE(recorded.run()) << recorded.failure();
    autoplay::Recording recording = recorded.recording();
    ASSERT_GE(recorded.games().size(), 1u);
    const uint64_t endHash = autoplay::campaignHash();
    const int endMoney = profile()->m_Money.GetValue();
    const int endProgress = profile()->m_Progress.GetValue();
    EXPECT_TRUE(recording.campaign);
    EXPECT_EQ(recording.ticks, 6600u);
    EXPECT_GT(recording.checks.size(), 100u);

    // Through the file format, into a fresh world that starts from the recording's profile.
    std::string why;
    auto loaded = autoplay::Recording::fromText(recording.toText(), &why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_TRUE(loaded->campaign);
    EXPECT_EQ(loaded->clock, recording.clock);
    GameScene::clear();
    eng::Director::get().reset();
    Common::QalPlistLoader::GetInstance()->RemoveAll();
    profile()->Init();
    weapons()->Init();
    UIMapScene::wayPointCounter = 1;
    autoplay::GameRun replay(std::move(*loaded));
    ASSERT_TRUE(replay.start());
    EXPECT_TRUE(replay.run()) << replay.failure();
    EXPECT_EQ(replay.ticks(), 6600u);
    EXPECT_EQ(autoplay::campaignHash(), endHash);
    EXPECT_EQ(profile()->m_Money.GetValue(), endMoney);
    EXPECT_EQ(profile()->m_Progress.GetValue(), endProgress);
}

TEST_F(E2ECampaign, AReplayWithOneTapMovedDesyncsInTheMenus) {
    autoplay::RunConfig c = config(1500);
    c.record = true;
    autoplay::GameRun recorded(c);
    ASSERT_TRUE(recorded.start());
    ASSERT_TRUE(recorded.run()) << recorded.failure();
    autoplay::Recording recording = recorded.recording();
    // The daily award's claim is the first tap: moved off its button, the award stays and no game begins.
    ASSERT_FALSE(recording.events.empty());
    for (auto& e : recording.events)
        if (e.tick == recording.events.front().tick) e.at = {5, 5};
    GameScene::clear();
    eng::Director::get().reset();
    Common::QalPlistLoader::GetInstance()->RemoveAll();
    recording.profile.apply();
    autoplay::GameRun replay(std::move(recording));
    ASSERT_TRUE(replay.start());
    EXPECT_FALSE(replay.run());
    EXPECT_NE(replay.failure().find("desync"), std::string::npos) << replay.failure();
}

}  // namespace
