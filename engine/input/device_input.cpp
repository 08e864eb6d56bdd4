/*
 * Translates SDL keyboard and controller events into game keys. handle() is the entry point: key
 * and button events go through lookup tables to the dispatcher's KeyState, while stick motion is
 * first reduced to a lean of -1, 0 or 1 per axis. Presses carry a source tag, so keyboard, pad
 * buttons and stick are reported separately. Back is handled apart from these, as a key code sent
 * on release. Open controllers are kept by instance id until they are removed or this object dies.
 */
#include "engine/input/device_input.h"

#include <SDL.h>

#include <optional>

#include "engine/base/log.h"
#include "engine/input/input_dispatcher.h"

namespace eng {
namespace {

// Matches keycodes, which follow the user's keyboard layout, not physical positions. Keys without
// a game meaning give nullopt, which handle() ignores.
std::optional<GameKey> keyboardKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
        case SDLK_a:
            return GameKey::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return GameKey::Right;
        case SDLK_UP:
        case SDLK_w:
            return GameKey::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return GameKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return GameKey::Confirm;
        case SDLK_p:
            return GameKey::Pause;
        case SDLK_1:
        case SDLK_KP_1:
            return GameKey::Skill1;
        case SDLK_2:
        case SDLK_KP_2:
            return GameKey::Skill2;
        case SDLK_3:
        case SDLK_KP_3:
            return GameKey::Skill3;
        default:
            return std::nullopt;
    }
}

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

// A confirms (and fires the first skill in play), X and Y the other two skills.
std::optional<GameKey> padKey(int button) {
    // B is left out because handle() turns its release into the back key code.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GameKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GameKey::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GameKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GameKey::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return GameKey::Confirm;
        case SDL_CONTROLLER_BUTTON_X:
            return GameKey::Skill2;
        case SDL_CONTROLLER_BUTTON_Y:
            return GameKey::Skill3;
        case SDL_CONTROLLER_BUTTON_START:
            return GameKey::Pause;
        default:
            return std::nullopt;
    }
}

// Reduces an axis value to a direction with two thresholds: a centred stick is tested against
// kStickOn, one already leaning against kStickOff. If those were 16000 and 10000, a value of 12000
// would keep an existing lean but not start one, so a stick hovering near the limit would not
// flicker.
int lean(int value, int previous) {
    int limit = previous != 0 ? DeviceInput::kStickOff : DeviceInput::kStickOn;
    if (value <= -limit) return -1;
    if (value >= limit) return 1;
    return 0;
}

}  // namespace

DeviceInput::~DeviceInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void DeviceInput::openPresent() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

void DeviceInput::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as controllers come and go; the instance id stays the same while one is
    // connected, so it serves as the map key.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad can arrive both from openPresent() and from an added event. SDL counts repeated opens,
    // so a second one would outlast the single close.
    if (pads_.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logWarning("Cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    pads_[id] = pad;
    logDebug("Controller connected: %s", SDL_GameControllerName(pad));
}

void DeviceInput::close(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

void DeviceInput::stick(int axis, int value, InputDispatcher& input) {
    KeyState& keys = input.keys();
    int& current = axis == SDL_CONTROLLER_AXIS_LEFTX ? leanX_ : leanY_;
    int next = lean(value, current);
    // Motion events arrive in streams; only a change of direction reaches the keys.
    if (next == current) return;
    GameKey minus = axis == SDL_CONTROLLER_AXIS_LEFTX ? GameKey::Left : GameKey::Up;
    GameKey plus = axis == SDL_CONTROLLER_AXIS_LEFTX ? GameKey::Right : GameKey::Down;
    // The old direction is let go before the new one is pressed, so a swing straight from -1 to 1
    // releases Left and then presses Right. On the vertical axis SDL's negative values mean up.
    if (current != 0) keys.release(current < 0 ? minus : plus, KeySource::PadStick);
    if (next != 0) keys.press(next < 0 ? minus : plus, KeySource::PadStick);
    current = next;
}

bool DeviceInput::handle(const SDL_Event& e, InputDispatcher& input) {
    KeyState& keys = input.keys();
    switch (e.type) {
        case SDL_KEYDOWN:
            if (auto k = keyboardKey(e.key.keysym.sym)) {
                // A held arrow walks the focus on; a held skill key fires once.
                bool direction =
                    *k == GameKey::Left || *k == GameKey::Right || *k == GameKey::Up || *k == GameKey::Down;
                if (!e.key.repeat || direction) keys.press(*k, KeySource::Keyboard);
            }
            return true;
        case SDL_KEYUP:
            if (auto k = keyboardKey(e.key.keysym.sym)) keys.release(*k, KeySource::Keyboard);
            // Back acts when the key comes up, so holding it down does not repeat it.
            if (isBackKey(e.key.keysym.sym)) input.keyReleased(kBackKeyCode);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event SDL's which is a device index; for the removed event below it is
            // an instance id, matching what open() and close() take.
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            // What a pulled controller held is let go.
            for (int k = 0; k < int(GameKey::Count); ++k) {
                keys.release(GameKey(k), KeySource::PadButton);
                keys.release(GameKey(k), KeySource::PadStick);
            }
            // Must go along with the releases above: if leanX_ stayed at 1, the next push to the
            // right would look unchanged to stick() and press nothing.
            leanX_ = leanY_ = 0;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto k = padKey(e.cbutton.button)) keys.press(*k, KeySource::PadButton);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (auto k = padKey(e.cbutton.button)) keys.release(*k, KeySource::PadButton);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) input.keyReleased(kBackKeyCode);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Other axes, such as the right stick and the triggers, are consumed without effect.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick(e.caxis.axis, e.caxis.value, input);
            return true;
        default:
            return false;
    }
}

}  // namespace eng
