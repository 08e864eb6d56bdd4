// The HUD's buttons, the pause, the first-run help and the end of a game.
#include <cstdio>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "game/core/play_field.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/hud/ui_game_scene_pause_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"

namespace {
// At this progress a win opens nothing more: stage index 15 gives s + 1 = 16, and GameOver()
// leaves the value as it is.
constexpr int kLastProgress = 16;
// A stage opened on the second map page is not animated on the first.
constexpr int kSecondPageFirstProgress = 9;
// Ordered by skill index. The 1-based stage number is appended, so skill 1 used in stage index 4
// reports "numerical_shandian_used_5".
const char* const kSkillEvents[UIGameSceneLayer::kSkills] = {
    "numerical_sandan_used_", "numerical_shandian_used_", "numerical_hedan_used_"};

// Undoes the pauses made for the help and the pause layer. Sound effects, which GameOver() pauses
// as well, are not resumed here.
void resumeGame() {
    eng::Director::get().resume();
    VoiceCon::shared()->resumeMusic();
}
}  // namespace

void UIGameSceneLayer::OnSkillBtnClick(eng::Node* sender, TouchEventType type) {
    if (type != TouchReleaseUp || gameState != gsPlaying || !sender) return;
    if (m_SkillLocked) return;
    int skill = sender->tag() - kSkillTag;
    PlayerWeaponData* w = weapons();
    if (!w || skill < 0 || skill >= kSkills) return;
    int count = w->GetSkillCount(skill);
    if (count <= 0) return;
    // No tank to fire it: the charge is kept.
    if (!FireSuperSkill(skill)) return;
    w->SetSkillCount(skill, Common::CSafeType<int>(count - 1));
    // The button is rebuilt to show the new count. It is the sender of this very event and may be
    // gone afterwards, so the skill was read from its tag beforehand.
    if (m_SkillButtons[skill]) m_SkillButtons[skill]->removeFromParent(true);
    makeSkillButton(skill, m_SkillPositions[skill]);
    // All three skills share the cooldown.
    m_SkillLocked = true;
    // SkillCDUpdate() lifts the lock after one second; taps until then return early and cost no
    // charge.
    scheduleOnce([this](float dt) { SkillCDUpdate(dt); }, "SkillCDUpdate", kSkillCooldown);
    char event[64];
    std::snprintf(event, sizeof event, "%s%d", kSkillEvents[skill], currentStage() + 1);
    SDKCall::CountStatistics(event);
}

void UIGameSceneLayer::SkillCDUpdate(float) {
    m_SkillLocked = false;
}

bool UIGameSceneLayer::FireSuperSkill(int skill) {
    Player* tank = Player::current();
    if (!tank || skill < 0 || skill >= kSkills) {
        eng::log("UIGameSceneLayer::FireSuperSkill: no tank to fire skill %d", skill);
        return false;
    }
    switch (skill) {
        case 0:
            tank->superBall();
            break;
        case 1:
            tank->superLight();
            break;
        // Only skill 2 gets here, since the range check above has turned away everything else.
        default:
            tank->superBomb();
            break;
    }
    return true;
}

void UIGameSceneLayer::saveBestIfBeaten() {
    PlayerInfoData* p = info();
    UIEventData* f = flags();
    if (!OrvGlobal::shared()->isUnlimited || !p || !f) return;
    // Equalling the best is not beating it, so a second call with unchanged coins finds both
    // values equal and writes nothing.
    if (f->m_UnlimitedMoney <= int(p->m_TopMoney)) return;
    showBest(f->m_UnlimitedMoney);
    p->m_TopMoney = f->m_UnlimitedMoney;
    p->SaveTopMoney();
}

void UIGameSceneLayer::OnPauseButtonClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || m_PauseOpen) return;
    hud_parts::playClick();
    openPause();
}

void UIGameSceneLayer::PauseOnFocusLoss() {
    if (!m_PauseOpen) openPause();
}

void UIGameSceneLayer::openPause() {
    m_PauseOpen = true;
    // Coins and best are written before the layer is created, so they are stored even if it cannot
    // be opened.
    if (PlayerInfoData* p = info()) p->SaveMoney();
    saveBestIfBeaten();
    UIGameScenePauseLayer* layer = UIGameScenePauseLayer::create();
    if (!layer) {
        m_PauseOpen = false;
        return;
    }
    layer->SetBackGameCallback([this](eng::Node* s, TouchEventType t) { OnClosePauseLayer(s, t); });
    addChild(layer, kPauseDepth);
    m_PauseLayer = layer;
    eng::Director::get().pause();
    VoiceCon::shared()->pauseMusic();
}

void UIGameSceneLayer::OnClosePauseLayer(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || !m_PauseOpen) return;
    m_PauseOpen = false;
    hud_parts::playClick();
    // The pointer is weak: if the layer has already gone, only the pause is left to undo.
    if (UIGameScenePauseLayer* layer = m_PauseLayer.get()) layer->removeFromParent(true);
    m_PauseLayer.reset();
    resumeGame();
}

void UIGameSceneLayer::OnUpgradeButtonClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || m_UpgradeOpen) return;
    UIWeaponUpgradeLayer* layer = UIWeaponUpgradeLayer::create();
    if (!layer) return;
    m_UpgradeOpen = true;
    hud_parts::playClick();
    // The made-up release sends the return through the same type and m_UpgradeOpen checks as a
    // real tap.
    layer->SetInGame([this] { OnBackToLayer(nullptr, TouchReleaseUp); });
    addChild(layer, kUpgradeDepth);
    m_UpgradeLayer = layer;
    // Unlike the pause layer, this halts the play field and leaves the director running.
    if (PlayField* game = PlayField::current()) game->gamePause();
}

void UIGameSceneLayer::OnBackToLayer(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || !m_UpgradeOpen) return;
    m_UpgradeOpen = false;
    hud_parts::playClick();
    if (eng::Node* layer = m_UpgradeLayer.get()) layer->removeFromParent(true);
    m_UpgradeLayer.reset();
    // The armour level may have changed during the upgrade, so -1 reads it again; a laser picked
    // up in stage 0 keeps the level 3 gauge instead.
    UpdataUI(currentStage() == 0 && m_LaserPicked ? 3 : -1);
    if (PlayField* game = PlayField::current()) {
        // The weapon is updated while the field is still halted, and only then does play go on.
        game->updateWeapon();
        game->gameResume();
    }
    VoiceCon::shared()->resumeMusic();
}

// Deals with one thing per press, in a fixed order: the help, a weapon notice, the pause layer.
// Only when none of them is open does the key open the pause.
void UIGameSceneLayer::OnBackKey() {
    // The help picture is closed by the key as by a tap, so no pause opens over it.
    if (m_HelpButton) {
        closeHelp();
        return;
    }
    if (UIDialogLayer* notice = m_Dialog.get()) {
        notice->WeaponDialogOver();
        m_Dialog.reset();
        resumeGame();
        return;
    }
    if (UIGameScenePauseLayer* layer = m_PauseLayer.get()) {
        layer->OnBackKey();
        return;
    }
    OnPauseButtonClick(m_PauseButton.get(), TouchReleaseUp);
}

void UIGameSceneLayer::OnHelpClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    closeHelp();
}

void UIGameSceneLayer::closeHelp() {
    if (!m_HelpButton) return;
    if (m_HelpMask) m_HelpMask->removeFromParent(true);
    // The member still holds the button while it leaves the tree, possibly from inside its own
    // touch callback. The reset afterwards also marks the help as closed, so a later call does not
    // resume the game again.
    m_HelpButton->removeFromParent(true);
    m_HelpMask.reset();
    m_HelpButton.reset();
    resumeGame();
}

void UIGameSceneLayer::GameOver(bool won) {
    // One result per game, whoever reports the end twice.
    if (m_ResultDialog || m_RewardLayer) return;
    ++m_GameOverCount;
    m_LastGameWon = won;
    eng::Director::get().pause();
    VoiceCon::shared()->pauseMusic();
    eng::AudioEngine::shared().pauseAllEffects();
    PlayerInfoData* p = info();
    // The coins of the game are written now, whatever dialog follows.
    if (p) p->SaveMoney();
    if (won) {
        UIEventData* f = flags();
        int s = currentStage();
        if (p && f) {
            int progress = p->m_Progress;
            if (s != 0) {
                // Only a win on the newest open stage moves the progress: index 4 with progress 5
                // makes it 6, while replaying index 2 leaves it at 5.
                if (progress != kLastProgress && s + 1 == progress) {
                    p->m_Progress = s + 2;
                    p->SaveProgress();
                    // Winning index 7 gives s + 2 = 9: the progress is saved, but the flag stays
                    // as it was.
                    if (s + 2 != kSecondPageFirstProgress) f->m_NewStageUnlocked = true;
                }
            } else if (progress == 1) {
                // The first stage counts only while the progress is still 1, so replaying it later
                // cannot set the progress back to 2.
                p->m_Progress = 2;
                p->SaveProgress();
                f->m_NewStageUnlocked = true;
            }
        }
        // The progress is already saved here, so it does not depend on the reward being picked.
        ShowGameReward();
        VoiceCon::shared()->playMusic("music/gameWin.mp3");
        return;
    }
    // Lost stages and finished unlimited runs both come this way; for a lost stage this call does
    // nothing.
    saveBestIfBeaten();
    ShowGameOver(false);
}

void UIGameSceneLayer::ShowGameReward() {
    // One pick per won game, however often the end is reported.
    if (m_RewardLayer) return;
    UIGameFlipwardLayer* flip = UIGameFlipwardLayer::create();
    // If there are no cards to show, the win dialog follows at once, so the paused game still gets
    // its ending.
    if (!flip) {
        ShowGameWin();
        return;
    }
    flip->SetDoneCallback([this] { ShowGameWin(); });
    addChild(flip, kResultDepth);
    m_RewardLayer = flip;
}

void UIGameSceneLayer::ShowGameWin() {
    ShowGameOver(true);
}

void UIGameSceneLayer::ShowGameOver(bool won) {
    if (m_ResultDialog) return;
    PlayerInfoData* p = info();
    int stage = currentStage();
    int gameMoney = p ? int(p->m_GameMoney) : 0;
    char event[64];
    std::snprintf(event, sizeof event, "scene_%d_coins_earned", stage + 1);
    SDKCall::CalcStatistics(event, gameMoney);
    // The win is tested first, so the unlimited flag only matters when the game was not won.
    int type = won                                ? UIDialogLayer::kGameWin
               : OrvGlobal::shared()->isUnlimited ? UIDialogLayer::kUnlimitedOver
                                                  : UIDialogLayer::kGameLose;
    UIDialogLayer* dialog = UIDialogLayer::create();
    dialog->SetDialogType(type);
    SDKCall::submitScore(p ? int(p->m_Money) : 0);
    SDKCall::LevelOver(stage, won);
    if (!won) VoiceCon::shared()->playMusic("music/gameLoss.mp3");
    if (dialog) {
        addChild(dialog, kResultDepth);
        dialog->ShowDialog();
        m_ResultDialog = dialog;
    }
    // Cleared last, so the statistics and ShowDialog() above run while the figure still stands.
    // The coins themselves remain in m_Money.
    if (p) p->m_GameMoney = 0;
}
