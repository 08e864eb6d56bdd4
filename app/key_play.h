#pragma once
#include "ui/kit/qal_focus.h"

class UIGameSceneLayer;

// What the game keys do, read once per tick. In play: Left/Right steer the tank as a finger dragged
// beside it would, the skill keys press the skill buttons, the pause key opens and closes the pause
// layer. Everywhere else (menus, dialogs, the pause layer) the arrows walk a focus over the buttons and
// Confirm presses the focused one.
class KeyPlay {
  public:
    // The touch id the keys steer with (above any finger's).
    static constexpr int kSteerTouch = 0x40000000;
    // How far beside the tank the steering touch is held: enough for full speed.
    static constexpr float kLead = 240.0f;

    void beforeTick();
    bool steering() const { return steering_; }
    const QalFocus& focus() const { return focus_; }

  private:
    void steer(int direction);
    void stopSteering();
    // A key press in a game: true when it was used there.
    bool gameKey(UIGameSceneLayer& hud, int key, bool playing);

    // A key on a menu (or over a paused game).
    void menuKey(int key);

    QalFocus focus_;
    bool steering_ = false;
    float aimX_ = 0, aimY_ = 0;
};
