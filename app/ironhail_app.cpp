#include "app/ironhail_app.h"

#include "app/game_scene.h"
#include "common/data_pool.h"
#include "common/game_data_encrytion.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/player/player.h"
#include "screens/home/ui_home_scene.h"
#include "screens/hud/ui_game_scene_layer.h"

namespace {
PlayerInfoData* profile() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

// The HUD of the game on screen, if one is.
UIGameSceneLayer* runningHud() {
    GameScene* game = GameScene::current();
    if (!game || !game->isRunning()) return nullptr;
    return game->hud;
}
}  // namespace

std::vector<std::string> IronhailApp::launchPictures() {
    if (choice_) return {};
    laterSheetsAfterFirstFrame_ = true;
    return UIHomeScene::LaunchPictures();
}

bool IronhailApp::didFinishLaunching() {
    Common::DataPool* pool = Common::DataPool::GetInstance();
    if (!pool->m_Initialized) RegisterGameRecords(pool);
    // The view, its fixed 768-point height and the content scale are the platform shell's (desktop/main).
    if (!choice_) {
        eng::Director::get().runWithScene(UIHomeScene::createScene(laterSheetsAfterFirstFrame_));
        return true;
    }
    // The home screen applies the sound settings; a game started directly does it here.
    if (PlayerInfoData* p = profile()) {
        if (!p->m_MusicOn) VoiceCon::shared()->setIsBackMute(true);
        VoiceCon::shared()->setIsEffectMute(!p->m_EffectOn);
    }
    auto* flags = dynamic_cast<UIEventData*>(pool->GetData("UIEventData"));
    if (flags) flags->m_CurrentStage = choice_->unlimited ? 99 : choice_->stage - 1;
    eng::Director::get().runWithScene(GameScene::createScene());
    return true;
}

void IronhailApp::didFinishLaunchFrame() {
    if (!laterSheetsAfterFirstFrame_) return;
    laterSheetsAfterFirstFrame_ = false;
    UIHomeScene::LoadLaterSheets();
}

// As on a phone: a game left in the middle waits behind its pause layer, with its coins already kept.
void IronhailApp::didEnterBackground() {
    if (UIGameSceneLayer* hud = runningHud()) {
        bool modalOpen = hud->m_PauseOpen || hud->m_UpgradeOpen || hud->m_HelpButton || hud->m_Dialog ||
                         hud->m_ResultDialog || hud->m_RewardLayer;
        if (!modalOpen) hud->PauseOnFocusLoss();
        if (PlayerInfoData* p = profile()) p->SaveMoney();
    }
    VoiceCon::shared()->pauseMusic();
    // No tick ends while the loop is stopped, and a phone may end the process unasked.
    Common::GameDataEncrytion::GetInstance()->Commit();
    eng::Director::get().stopAnimation();
}

void IronhailApp::willEnterForeground() {
    eng::Director::get().startAnimation();
    // A game stays paused until the player continues it, and its music with it; the layers that
    // hold the music (pause, help, the end of a game) give it back themselves.
    UIGameSceneLayer* hud = runningHud();
    bool musicHeld =
        hud && (hud->m_PauseOpen || hud->m_HelpButton || hud->m_ResultDialog || hud->m_RewardLayer);
    if (!musicHeld) VoiceCon::shared()->resumeMusic();
}

void IronhailApp::willTerminate() {
    if (PlayerInfoData* info = profile()) {
        info->SaveMoney();
        eng::logDebug("Quit: %d coins kept", int(info->m_Money));
    }
    Common::GameDataEncrytion::GetInstance()->Commit();
}

void IronhailApp::beforeTick() {
    keys_.beforeTick();
    // The balance as it changes, for whoever follows a game in --verbose.
    if (PlayerInfoData* p = profile(); p && int(p->m_Money) != loggedCoins_) {
        loggedCoins_ = int(p->m_Money);
        eng::logDebug("Coins: %d", loggedCoins_);
    }
    // Where the tank drives, in steps of 50 points: the browser tests follow a drag by it.
    if (Player* tank = Player::current(); tank && tank->body()) {
        int x = int(tank->body()->position().x) / 50 * 50;
        if (x != loggedTankX_) {
            loggedTankX_ = x;
            eng::logDebug("Tank: x=%d", x);
        }
    }
}

bool IronhailApp::toggleMusicSetting() {
    PlayerInfoData* p = profile();
    if (!p) return false;
    p->m_MusicOn = !p->m_MusicOn;
    p->SaveMusicState();
    VoiceCon::shared()->setIsBackMute(!p->m_MusicOn);
    return p->m_MusicOn;
}
