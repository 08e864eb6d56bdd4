#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "common/time_utils.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/app/game_fixture.h"
#include "tests/common/store_sandbox.h"
#include "tests/platform/recording_host.h"
#include "ui/kit/qal_plist_loader.h"

namespace ih_test {

// A game world with fresh records, silent audio, a host that records every call and the log captured.
class HudWorld : public GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
        VoiceCon* voice = VoiceCon::shared();
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        // The records live for the process: back to a first start, every key written, no help picture.
        PlayerInfoData* p = profile();
        ASSERT_NE(p, nullptr);
        p->Init();
        p->m_TopMoney = 0;
        p->SaveTopMoney();
        p->m_NewPlayer = 0;
        p->SaveNewPlayer();
        PlayerWeaponData* w = weapons();
        ASSERT_NE(w, nullptr);
        w->Init();
        w->m_SelectTank = 0;
        w->SaveSelectTank();
        // A fixed day, already signed in: the daily award stays off the home screen unless a test
        // moves the clock on, and no test depends on the real date.
        const int64_t noon = localNoon(2026, 6, 15);
        Common::Time::SetClock([noon] { return noon; });
        if (startsSignedIn()) p->SignToday();
        flags()->m_UnlimitedMoney = 0;
        flags()->m_NewStageUnlocked = false;
        SDKCall::setHost(&host);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        GameScene::clear();
        eng::Director::get().reset();
        SDKCall::setHost(nullptr);
        eng::setLogSink(nullptr);
        OrvGlobal::shared()->isUnlimited = false;
        Common::Time::SetClock(nullptr);
        Player::isPowerKill = false;
        GameWorld::TearDown();
    }

    // Whether today's sign-in is done when a test starts (tests of the award itself start without).
    virtual bool startsSignedIn() const { return true; }

    static PlayerWeaponData* weapons() {
        return dynamic_cast<PlayerWeaponData*>(Common::DataPool::GetInstance()->GetData("PlayerWeaponData"));
    }
    // The profile as the store holds it now.
    static std::unique_ptr<PlayerInfoData> stored() {
        auto fresh = std::make_unique<PlayerInfoData>();
        fresh->Load();
        return fresh;
    }
    static UIGameSceneLayer* hud() {
        GameScene* g = GameScene::current();
        return g ? g->hud : nullptr;
    }
    // A won game shows the flip cards first: pick one and close them. Returns the coins the pick gave.
    int passFlipCards(UIGameSceneLayer* h) {
        UIGameFlipwardLayer* flip = h ? h->m_RewardLayer.get() : nullptr;
        if (!flip) {
            ADD_FAILURE() << "no flip cards up";
            return 0;
        }
        tap(flip->m_Cards[0].get());
        const int picked = flip->pickedAmount;
        tap(flip->m_CloseButton.get());
        return picked;
    }
    // A game past its start banner, in play.
    GameScene* playing(int stage, bool unlimited = false) {
        GameScene* g = startGame(stage, unlimited);
        ticksWhile(gsStart);
        ticksWhile(gsIntro);
        return g;
    }
    static eng::Vec2 worldPosOf(const eng::Node* n) {
        return n->parent() ? n->parent()->convertToWorldSpace(n->position()) : n->position();
    }
    static void tapAt(eng::Vec2 p) {
        eng::Director::get().input().touchBegan(0, p);
        eng::Director::get().input().touchEnded(0, p);
    }
    static void tap(const eng::Node* n) { tapAt(worldPosOf(n)); }
    static void backKey() { eng::Director::get().input().keyReleased(eng::kBackKeyCode); }
    static const eng::AudioRecord& sounds() { return *eng::AudioEngine::shared().silentRecord(); }

    // The host calls of one method, in order.
    std::vector<RecordingHost::Call> callsOf(const std::string& method) const {
        std::vector<RecordingHost::Call> out;
        for (const auto& c : host.calls)
            if (c.method == method) out.push_back(c);
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    RecordingHost host;
    std::vector<std::string> logLines;
};

}  // namespace ih_test
