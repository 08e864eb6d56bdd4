#pragma once
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

class UIHomeOptionLayer;

// The title screen: logo, wings and the button panel sliding in, and the way to the stage map, the
// endless mode, help, settings, about and quitting.
class UIHomeScene : public eng::Layer {
  public:
    static constexpr int kDialogZ = 50;
    static constexpr int kLayerZ = 20;

    // With laterSheetsAfterFirstFrame the sheets of the screens further on are left for
    // LoadLaterSheets, which must run before anything but drawing happens.
    static eng::Scene* createScene(bool laterSheetsAfterFirstFrame = false);
    static UIHomeScene* create();
    // The sheets and pictures a launch into the home screen loads, those of its first frame first.
    static std::vector<std::string> LaunchPictures();
    static void LoadLaterSheets();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitUI();
    void OnBackKey();
    void OnGameBeginBtnClick(eng::Node* sender, TouchEventType type);
    void OnUnlimitedBtnClick(eng::Node* sender, TouchEventType type);
    void OnHelpBtnClick(eng::Node* sender, TouchEventType type);
    void OnOptionBtnClick(eng::Node* sender, TouchEventType type);
    void OnAboutBtnClick(eng::Node* sender, TouchEventType type);
    void OnExitBtnClick(eng::Node* sender, TouchEventType type);
    void OnOptionClose(eng::Node* sender, TouchEventType type);

    eng::RefPtr<eng::Node> buttonPanel;
    eng::RefPtr<eng::Node> logoHolder;
    eng::RefPtr<eng::Sprite> background;
    eng::RefPtr<UIHomeOptionLayer> optionLayer;
    bool gameBegun = false;

    eng::RefPtr<QalButton> startButton;
    eng::RefPtr<QalButton> unlimitedButton;
    eng::RefPtr<QalButton> helpButton;
    eng::RefPtr<QalButton> settingButton;
    eng::RefPtr<QalButton> aboutButton;
    eng::RefPtr<QalButton> quitButton;
};
