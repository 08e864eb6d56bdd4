#pragma once
#include <array>
#include <functional>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"

// The daily sign-in panel over the home screen: five day cards, today's one framed, and one claim
// button that signs in (which also grants a free lottery spin) and adds the day's coins. The engine
// loop and the music stand still while it is shown.
class UIGameDailyAwardLayer : public eng::Layer {
  public:
    static constexpr int kDays = 5;
    // Coins of each card, by tag (day 1 is tag 0).
    static constexpr std::array<int, kDays> kAwards = {2000, 10000, 11000, 12000, 13000};

    // Shows the panel over `home` when today's sign-in is still open; `onClosed` runs once it has been
    // claimed and has gone. Returns whether it was shown.
    static bool ShowIfSignable(eng::Node* home, std::function<void()> onClosed = {}, int depth = 100);

    static UIGameDailyAwardLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void InitUI();
    void OnSignTodayBtnClick(eng::Node* sender, TouchEventType type);
    void SetClosedCallback(std::function<void()> callback) { m_ClosedCallback = std::move(callback); }

    // The card that a sign-in now would land on.
    static int TodayTag();
    // The coins of the card the profile's sign-in cycle stands on.
    static int AwardForSignTimes(int totalSignTimes);

    bool claimed = false;
    eng::RefPtr<eng::Sprite> m_Panel;
    std::array<eng::RefPtr<eng::Sprite>, kDays> m_Cards;
    eng::RefPtr<eng::Sprite> m_Frame;
    eng::RefPtr<QalButton> m_ClaimButton;

  private:
    std::function<void()> m_ClosedCallback;
};
