#pragma once
#include "engine/base/ref.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"

// The modal result box at the end of a game: the coins of the game and one way on. A won stage goes on
// to the next open stage, a lost one is tried again, an unlimited run starts afresh. Nothing below it
// gets touches or the back key.
class UIGameResultLayer : public eng::Layer {
  public:
    static constexpr int kGameWin = 7;
    static constexpr int kGameLose = 8;
    static constexpr int kUnlimitedOver = 21;

    static UIGameResultLayer* create(int dialogType);
    bool init(int dialogType);

    // Builds the box of the type with the coin figures as they are now.
    void ShowDialog();
    void OnOKBtnClick(eng::Node* sender, TouchEventType type);
    // Stage index the confirm button leads to.
    int NextStage() const;

    int m_DialogType = 0;
    bool m_Done = false;
    eng::RefPtr<eng::Sprite> m_Content;
    eng::RefPtr<QalButton> m_OkButton;
    eng::RefPtr<eng::LabelAtlas> m_CoinsLabel;
    eng::RefPtr<eng::LabelAtlas> m_BestLabel;

  private:
    // A box is made only for a dialog type; the layer's bare init() is not for it.
    using Layer::init;
};
