#pragma once
#include <array>
#include <functional>
#include <vector>

#include "common/safe_type.h"
#include "engine/base/ref.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"

// The card pick after a won stage: five face-down cards, one tap turns them all, the picked one shows
// the coins won and the others what they held. Closing adds the coins and hands on to the win dialog.
class UIGameFlipwardLayer : public eng::Layer {
  public:
    using SafeInt = Common::CSafeType<int>;
    static constexpr int kCards = 5;

    static UIGameFlipwardLayer* create();
    bool init() override;
    void onExit() override;

    void RandomMoney();
    void InitUI();
    void OnFlipwardBtnClick(eng::Node* sender, TouchEventType type);
    void OpenAllCards(int pickedTag);
    void SetAddMoney(QalButton* card, bool isPicked, int unused);
    void GetMoneySingle();
    void OnCloseBtnClick(eng::Node* sender, TouchEventType type);

    // Runs once the coins are added, just before the layer goes (the HUD shows the win dialog).
    void SetDoneCallback(std::function<void()> callback) { m_DoneCallback = std::move(callback); }

    std::vector<SafeInt> otherAmounts;
    SafeInt pickedAmount{0};
    bool closing = false;
    bool m_Picked = false;
    // The cards by tag (0 to 4, left to right): face down, then turned.
    std::array<eng::RefPtr<QalButton>, kCards> m_Cards;
    eng::RefPtr<QalButton> m_CloseButton;

  private:
    // The backdrop, the panel and its title; the panel is returned.
    eng::Sprite* BuildPanel();
    void PlaceCard(QalButton* card, int tag, eng::Sprite* panel);

    std::function<void()> m_DoneCallback;
};
