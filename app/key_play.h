#pragma once

class UIGameSceneLayer;

// What the game keys do in a running game, read once per tick: Left/Right steer the tank as a finger
// dragged beside it would, the skill keys press the skill buttons, the pause key (and Confirm in the
// pause layer) opens and closes the pause layer. Other screens are left to the back key and touches.
class KeyPlay {
  public:
    // The touch id the keys steer with (above any finger's).
    static constexpr int kSteerTouch = 0x40000000;
    // How far beside the tank the steering touch is held: enough for full speed.
    static constexpr float kLead = 240.0f;

    void beforeTick();
    bool steering() const { return steering_; }

  private:
    void steer(int direction);
    void stopSteering();
    // A key press in a game: true when it was used there.
    bool gameKey(UIGameSceneLayer& hud, int key, bool playing);

    bool steering_ = false;
    float aimX_ = 0, aimY_ = 0;
};
