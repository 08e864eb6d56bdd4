#pragma once
#include <string>

#include "common/safe_type.h"
#include "engine/base/ref.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/ui_game_scene_pause_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_layer.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_loading_bar.h"

class PlayerInfoData;
class PlayerWeaponData;
class UIEventData;

// The overlay of a game: HP and energy bars, coins, stage progress (or the run's coins and the best in
// unlimited mode), the skill, pause and upgrade buttons, the first-run help and the end-of-game flow.
class UIGameSceneLayer : public eng::Layer {
  public:
    static constexpr int kHpFrameTag = 1111;
    static constexpr int kSkillTag = 510;
    static constexpr int kSkills = 3;
    static constexpr int kHelpDepth = 999;
    static constexpr int kPauseDepth = 1000;
    static constexpr int kResultDepth = 1100;
    static constexpr int kUpgradeDepth = 1050;
    static constexpr float kSkillCooldown = 1.0f;

    static UIGameSceneLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitUI();
    // Rebuilds the HP gauge for an armour level (-1 or 4: the selected tank's), the skill buttons and
    // the coin balance.
    void UpdataUI(int code);

    void SetHP(float fraction);
    void SetEnergy(float fraction);
    void SetStageProgress(float fraction);
    // Coins that reached the counter; fractions of a coin are carried to the next pickup.
    void AddMoney(float coins);
    // One more use of skill 0 to 2.
    void AddSkill(int skill);
    void ShowPickWeaponDialog(int weaponIndex);
    // The end of a game: the win or the loss flow.
    void GameOver(bool won);
    // The won game's reward before the win dialog. The flip cards go here: their layer closes
    // through ShowGameWin.
    void ShowGameReward();
    void ShowGameWin();
    void ShowGameOver(bool won);

    void OnSkillBtnClick(eng::Node* sender, TouchEventType type);
    void SkillCDUpdate(float dt);
    // Fires skill 0 (scatter volley), 1 (lightning) or 2 (bomb) from the tank; false without a tank.
    bool FireSuperSkill(int skill);
    void OnPauseButtonClick(eng::Node* sender, TouchEventType type);
    // The game lost the window's focus: the pause layer opens as a press would, but without its click,
    // which nobody made.
    void PauseOnFocusLoss();
    void OnClosePauseLayer(eng::Node* sender, TouchEventType type);
    void OnUpgradeButtonClick(eng::Node* sender, TouchEventType type);
    void OnBackToLayer(eng::Node* sender, TouchEventType type);
    void OnBackKey();
    void OnHelpClick(eng::Node* sender, TouchEventType type);

    // --- widgets ---
    eng::RefPtr<eng::Sprite> m_HpFrame;
    eng::RefPtr<QalLoadingBar> m_HpBar;
    eng::RefPtr<eng::Sprite> m_EnergyFrame;
    eng::RefPtr<QalLoadingBar> m_EnergyBar;
    eng::RefPtr<eng::Sprite> m_CoinIcon;
    eng::RefPtr<eng::LabelAtlas> m_MoneyLabel;
    eng::RefPtr<eng::Sprite> m_RunMoneyPanel;
    eng::RefPtr<eng::LabelAtlas> m_RunMoneyLabel;
    eng::RefPtr<eng::Sprite> m_BestImage;
    eng::RefPtr<eng::LabelAtlas> m_BestLabel;
    Common::CSafeType<int> m_ShownMoney;
    eng::RefPtr<eng::Sprite> m_ProgressBar;
    eng::RefPtr<eng::Sprite> m_ProgressDot;
    eng::RefPtr<QalButton> m_PauseButton;
    eng::RefPtr<QalButton> m_UpgradeButton;
    eng::RefPtr<QalButton> m_SkillButtons[kSkills];
    eng::RefPtr<eng::LabelAtlas> m_SkillLabels[kSkills];
    eng::RefPtr<eng::Sprite> m_HelpMask;
    eng::RefPtr<QalButton> m_HelpButton;

    // --- open layers, null when closed ---
    eng::WeakPtr<UIDialogLayer> m_Dialog;
    eng::WeakPtr<UIDialogLayer> m_ResultDialog;
    // The flip cards of a won game, up until they close into the win dialog.
    eng::WeakPtr<UIGameFlipwardLayer> m_RewardLayer;
    eng::WeakPtr<UIGameScenePauseLayer> m_PauseLayer;
    eng::WeakPtr<UIWeaponUpgradeLayer> m_UpgradeLayer;

    bool m_SkillLocked = false;
    bool m_PauseOpen = false;
    bool m_UpgradeOpen = false;
    bool m_LaserPicked = false;
    int m_PendingSkill = -1;

    // What the game reported last, kept for whoever asks (the bars show the same).
    float m_HP = 0;
    float m_Energy = 0;
    float m_StageProgress = 0;
    // Skill uses picked up in this game, and the coins credited (before rounding to whole coins).
    int m_SkillCharges = 0;
    float m_Money = 0;
    int m_PickedWeapon = -1;
    int m_GameOverCount = 0;
    bool m_LastGameWon = false;

  private:
    void placeHpGauge(int level);
    void placeSkillButtons();
    QalButton* makeSkillButton(int skill, eng::Vec2 at);
    void showBest(int value);
    // The unlimited run's coins beat the stored best: show and write it.
    void saveBestIfBeaten();
    void openPause();
    void closeHelp();
    int currentStage() const;

    static PlayerInfoData* info();
    static PlayerWeaponData* weapons();
    static UIEventData* flags();

    // The part of a coin not credited yet.
    float m_CoinFraction = 0;
    eng::Vec2 m_SkillPositions[kSkills];
};
