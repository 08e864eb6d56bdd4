#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class InputDispatcher;

// Turns SDL's keyboard and game-controller events into the dispatcher's game keys and back key.
// Controllers are opened as they are plugged in and closed as they go.
class DeviceInput {
  public:
    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // True when the event was a key or controller event (used or not).
    bool handle(const SDL_Event& e, InputDispatcher& input);
    int openControllers() const { return int(pads_.size()); }
    // Opens the controllers already plugged in (those SDL reports before the first event).
    void openPresent();

    // How far the stick must lean to count as a held direction (of 32767), and to let go.
    static constexpr int kStickOn = 16000;
    static constexpr int kStickOff = 10000;

  private:
    void open(int deviceIndex);
    void close(int instanceId);
    void stick(int axis, int value, InputDispatcher& input);

    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    // The stick's current lean on each axis: -1, 0 or 1.
    int leanX_ = 0, leanY_ = 0;
};

}  // namespace eng
