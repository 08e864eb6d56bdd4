#pragma once
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"

// Every pop-up of the game in one modal layer: a caller sets the type, adds the layer and calls
// ShowDialog. The type decides the content and what the confirm button does.
class UIDialogLayer : public eng::Layer {
  public:
    enum Type {
        kUpgradeMax = 4,
        kGameWin = 7,
        kGameLose = 8,
        kNoLottery = 12,
        kLotteryAward = 13,
        kAutoUpgrade = 16,
        kPickWeapon = 19,
        kUnlimitedLocked = 20,
        kUnlimitedOver = 21,
    };
    static constexpr float kOkGuard = 1.0f;
    static constexpr float kPickFadeIn = 0.5f;
    static constexpr float kPickStay = 1.5f;
    static constexpr float kPickFadeOut = 0.5f;

    static UIDialogLayer* create();
    bool init() override;
    void onExit() override;

    void SetDialogType(int type) { m_DialogType = type; }
    // Builds the content of the type; `name` is the picked weapon ("ball", "laser", "track") of type 19.
    void ShowDialog(const std::string& name = "");

    void OnOKBtnClick(eng::Node* sender, TouchEventType type);
    void NowWeCanClick(float dt);
    void OnDefaultCloseBtnClick(eng::Node* sender, TouchEventType type);
    void OnDefaultWeaponCloseBtnClick(eng::Node* sender, TouchEventType type);
    void OnUpgradeBtnClick(eng::Node* sender, TouchEventType type);
    void OnBackToHomeBtnClick(eng::Node* sender, TouchEventType type);
    // The picked-weapon notice has faded: it goes and tells whoever opened it, once.
    void WeaponDialogOver();
    // Results wait for a button; notices and the offer close as by their button.
    void OnBackKey();

    void DealGameWin();
    void DealGameLose();
    void DealAutoUpgradeWeapon();
    void DealUnlimitedBack();

    // Runs when the dialog goes: the picked-weapon notice's end, or the automatic upgrade's purchase.
    void SetDoneCallback(std::function<void()> callback) { m_DoneCallback = std::move(callback); }

    int m_DialogType = 0;
    eng::RefPtr<eng::Node> m_Content;
    bool m_OkEnabled = true;
    bool m_Done = false;
    int m_AutoWeapon = -1;
    int m_AutoCost = 9999999;
    eng::Vec2 m_CloseAt;

    // What was built, for the callers and the bot (null when the type has none).
    eng::RefPtr<eng::Sprite> m_Mask;
    eng::RefPtr<QalButton> m_OkButton;
    eng::RefPtr<QalButton> m_UpgradeButton;
    eng::RefPtr<QalButton> m_HomeButton;
    eng::RefPtr<QalButton> m_RetryButton;
    eng::RefPtr<eng::LabelAtlas> m_CoinsLabel;
    eng::RefPtr<eng::LabelAtlas> m_BestLabel;
    eng::RefPtr<eng::Sprite> m_Picture;

  private:
    void InitUI(const std::string& name);
    // The box centred on the screen, holding the content; positions below are in its space.
    eng::Sprite* makeBox(const char* frame);
    eng::Sprite* addToBox(const char* frame, eng::Vec2 at);
    QalButton* addButton(const char* frame, eng::Vec2 at,
                         void (UIDialogLayer::*handler)(eng::Node*, TouchEventType));
    eng::LabelAtlas* addDigits(eng::Node* on, int value, eng::Vec2 at, eng::Vec2 anchor);
    // A screen position in the box's space.
    eng::Vec2 inBox(eng::Vec2 screen) const;
    void buildNotice(const char* text, void (UIDialogLayer::*handler)(eng::Node*, TouchEventType));
    void buildAutoUpgrade();
    void buildPickWeapon(const std::string& name);
    // Leaves a result: the director, the music and the sound effects run again.
    static void resumeAll();
    void close();

    eng::RefPtr<eng::TouchListener> m_Touch;
    std::function<void()> m_DoneCallback;
};
