#pragma once
#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/upgrade/ui_player.h"
#include "screens/upgrade/ui_unlock_tank_layer.h"
#include "ui/kit/qal_button.h"

// Where coins become weapon levels: choose a tank, upgrade its three weapons, start a game. Also opened
// over a running game by the HUD, where only the current tank's weapons can be upgraded.
class UIWeaponUpgradeLayer : public eng::Layer {
  public:
    static constexpr int kBackTag = 123333;
    static constexpr int kCoinBoxTag = 110022;
    static constexpr int kCoinLabelTag = 123;
    static constexpr int kLotteryTag = 123320;
    static constexpr int kStartTag = 123321;
    static constexpr int kSkillTag = 1120;
    static constexpr int kLotteryDepth = 50;
    static constexpr int kTankTag = 5470;
    static constexpr int kSelectedFrameTag = 110;
    static constexpr int kDialogDepth = 50;
    static constexpr int kPlatformDepth = 5;
    static constexpr int kPreviewDepth = 100;
    static constexpr int kArmDepth = 45;
    static constexpr int kWeaponDepth = 15;
    static constexpr int kUnlimitedStage = 99;
    // The bottom panel arrives 0.6 s + 0.8 s after the screen opens.
    static constexpr float kOpeningTime = 1.4f;
    // The arm's whole round: down, lift, swap, down, drop, away.
    static constexpr float kSwapTime = 2.6f;

    static UIWeaponUpgradeLayer* create();
    bool init() override;
    void onExit() override;

    // The in-game form: no lottery, no back button, continue instead of start, tanks fixed.
    void SetInGame(std::function<void()> callback);

    void OnSceneBack();
    void OnGameBegin(eng::Node* sender, TouchEventType type);
    void OnAwardBtnClick(eng::Node* sender, TouchEventType type);
    void OnAutoUpgrade(eng::Node* sender, TouchEventType type);
    void OnWeaponBtnClick(eng::Node* sender, TouchEventType type);
    void OnTankBtnClick(eng::Node* sender, TouchEventType type);
    void OnUnlockTankCallback(bool ok, int tank);

    void UpdateWeapon();
    void UpdataMoney();
    // The skill counts under the platform, after the lottery gave one.
    void UpdateSkill();
    void ClearWeapon();
    void InitWeaponButton();
    void InitTankButton();
    void UpdateBattlePower();
    void InitAnimOver();

    void PlayChangeTank();
    void InitArm();
    void PlayPickUpTank();
    void PlayDropTank();
    void ClearChangeTankAnim();

    // The selected tank's button, its frame and label.
    QalButton* tankButton(int tank) const;
    // The weapon button of a weapon index, or null.
    QalButton* weaponButton(int weapon) const;
    int balance() const;

    bool m_Ready = false;
    bool m_InGame = false;
    std::function<void()> m_BackCallback;
    bool m_Starting = false;
    bool m_Leaving = false;
    eng::RefPtr<eng::Node> m_BottomPanel;
    eng::RefPtr<eng::Node> m_TopPanel;
    eng::RefPtr<eng::Node> m_TankPanel;
    eng::RefPtr<eng::Sprite> m_Platform;
    eng::RefPtr<UIPlayer> m_Preview;
    eng::RefPtr<eng::Node> m_Arm;
    eng::RefPtr<eng::Sprite> m_CurrentSign;
    std::vector<eng::RefPtr<QalButton>> m_TankButtons;
    std::vector<eng::RefPtr<QalButton>> m_WeaponButtons;
    std::vector<eng::RefPtr<eng::LabelAtlas>> m_PowerLabels;
    eng::RefPtr<eng::Sprite> m_CoinBox;
    eng::RefPtr<eng::LabelAtlas> m_CoinLabel;
    eng::RefPtr<QalButton> m_StartButton;
    eng::RefPtr<QalButton> m_BackButton;
    eng::RefPtr<QalButton> m_LotteryButton;
    eng::RefPtr<QalButton> m_AutoButton;
    eng::WeakPtr<UIDialogLayer> m_Dialog;
    eng::WeakPtr<UIUnlockTankLayer> m_UnlockLayer;
    // Tank swaps played since the screen opened.
    int m_SwapCount = 0;

  private:
    void InitUI();
    void InitSkillButtons();
    void selectTank(int tank);
    void openDialog(int type);
    eng::Vec2 platformHome() const;
    eng::Vec2 weaponHome(int slot) const;
    eng::Vec2 tankHome(int tank) const;
    eng::Vec2 signHome(int tank) const;
};
