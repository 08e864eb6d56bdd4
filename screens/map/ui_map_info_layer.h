#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

// The modal panel of one stage over the map: its region, its boss and description, and the start
// button for a reached stage or the "not open" notice for one still closed.
class UIMapInfoLayer : public eng::Layer {
  public:
    static UIMapInfoLayer* create();
    // How much the region and panel shrink so that both fit a narrow screen (1 where they fit).
    static float FitScale(float regionWidth, float panelWidth);
    // Where the region of a stage stands on the screen, for the map's zoom to land on it.
    static eng::Vec2 RegionCentre(float regionWidth, float panelWidth);
    bool init() override;

    void SetMapInfo(int stage);
    void CreateCloseBtn(QalTouchCallback callback);
    void OnGameBegin(eng::Node* sender, TouchEventType type);
    // The back key closes the panel as its close button does.
    void OnBackKey();
    bool OnTouchBegan(eng::Touch& touch);

    bool started = false;
    eng::RefPtr<eng::Sprite> maskSprite;
    int stage = -1;
    eng::RefPtr<eng::Node> content;  // region and panel, shrunk together on narrow screens
    eng::RefPtr<eng::Sprite> panel;
    eng::RefPtr<QalButton> startButton;    // null for a closed stage
    eng::RefPtr<eng::Sprite> notOpenText;  // null for a reached stage
    eng::RefPtr<QalButton> closeButton;

  private:
    void InitUI();
};
