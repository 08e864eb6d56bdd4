#pragma once
#include <functional>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/rewards/lottery_award.h"
#include "ui/kit/qal_button.h"

// The lottery turntable over the weapon-upgrade screen. A spin costs the free spin of the daily sign-in,
// else one held spin. The award is drawn first; the wheel then spins fast, slows, creeps on for at
// least two seconds and stops on the drawn sector. Nothing closes it while the wheel turns.
class UILotteryLayer : public eng::Layer {
  public:
    static constexpr int kLotteryTimeTag = 112233;
    static constexpr int kFreeLotteryTag = 223344;

    static UILotteryLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void UpdataUI();
    void UpdateLabel();
    void SwitchLight(float dt);
    void RotateTurnTable(float dt);
    void RandomAward();
    bool IsLotteryTime() const;
    void MinCount();
    void AddAward(LotteryAward award);

    void OnBeginBtnClick(eng::Node* sender, TouchEventType type);
    void OnBackBtnClick(eng::Node* sender, TouchEventType type);
    void OnBackKey() { OnBackBtnClick(nullptr, TouchReleaseUp); }

    // Runs when back closes the layer, before it goes (the upgrade screen refreshes its coins and
    // skills and lets its tank preview fire again).
    void SetCloseCallback(std::function<void()> callback) { m_CloseCallback = std::move(callback); }

    eng::RefPtr<eng::Sprite> board;
    eng::RefPtr<eng::Sprite> boardLight1;
    eng::RefPtr<eng::Sprite> boardLight2;
    eng::RefPtr<eng::Sprite> turnTable;
    eng::RefPtr<QalButton> m_BeginButton;
    eng::RefPtr<QalButton> m_BackButton;
    bool spinning = false;
    float spinSpeed = 30;
    float targetAngle = 0;
    float lightTimer = 2;
    LotteryAward awardKind = LotteryNone;

    // Kept between openings.
    static float spinAngle;
    static float slowTime;
    static float soundTimer;
    static bool lightFlag;

  private:
    eng::Vec2 WheelCentre() const;
    void ShowLight(bool first);
    void PlayTurningSound(float period);
    void EndSpin();

    std::function<void()> m_CloseCallback;
};
