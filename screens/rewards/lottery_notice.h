#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "ui/kit/qal_button.h"

// The two notices of the lottery: no spin left and the award won. The game's shared dialog layer is
// meant to show these; until it is wired in, showLotteryNotice builds this small stand-in.
class LotteryNoticeLayer : public eng::Layer {
  public:
    static constexpr int kNoSpinLeft = 12;
    static constexpr int kLotteryAward = 13;

    static LotteryNoticeLayer* create(int type, int award);
    bool init(int type, int award);
    void onExit() override;

    void OnOKBtnClick(eng::Node* sender, TouchEventType type);

    int m_DialogType = 0;
    int m_Award = 0;
    eng::RefPtr<eng::Sprite> m_Content;
    eng::RefPtr<QalButton> m_OkButton;
};

// Opens the notice of `type` (12 or 13; `award` is the drawn award for 13) over `parent`, depth 50.
// The one place the lottery asks for a dialog.
eng::Node* showLotteryNotice(eng::Node* parent, int type, int award);
