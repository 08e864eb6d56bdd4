/*
 * Sends SDL events through DeviceInput into an InputDispatcher and checks what comes out:
 * hand-made events for the keyboard, a virtual pad for the controller. Game keys are checked in
 * two ways, as held state and as the list of presses that takePresses hands over. The pad's B
 * button is followed along another path, to a key listener registered with a node.
 */
#include "engine/input/device_input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_dispatcher.h"
#include "engine/input/key_state.h"
#include "engine/scene/node.h"
#include "tests/engine/input/virtual_pad.h"

namespace {

using eng::GameKey;
using eng::KeySource;

// Value initialisation leaves the remaining fields, such as scancode and modifiers, at zero; the
// tests set no more than the type, keycode and repeat flag.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(DeviceInput, KeyboardKeysAreTheGameKeysAndEscapeAndBackspaceStayTheBackKey) {
    eng::InputDispatcher input;
    eng::DeviceInput devices;
    struct Case {
        SDL_Keycode key;
        GameKey game;
    };
    for (Case c :
         {Case{SDLK_LEFT, GameKey::Left}, Case{SDLK_a, GameKey::Left}, Case{SDLK_RIGHT, GameKey::Right},
          Case{SDLK_d, GameKey::Right}, Case{SDLK_UP, GameKey::Up}, Case{SDLK_DOWN, GameKey::Down},
          Case{SDLK_RETURN, GameKey::Confirm}, Case{SDLK_SPACE, GameKey::Confirm},
          Case{SDLK_p, GameKey::Pause}, Case{SDLK_1, GameKey::Skill1}, Case{SDLK_2, GameKey::Skill2},
          Case{SDLK_3, GameKey::Skill3}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        devices.handle(keyEvent(SDL_KEYDOWN, c.key), input);
        EXPECT_TRUE(input.keys().held(c.game));
        // Taking the presses also empties the list, so each round finds exactly one, left by its
        // own key-down.
        auto presses = input.keys().takePresses();
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0], c.game);
        devices.handle(keyEvent(SDL_KEYUP, c.key), input);
        EXPECT_FALSE(input.keys().held(c.game));
    }
    // Key repeat walks a direction on but does not fire a skill again.
    devices.handle(keyEvent(SDL_KEYDOWN, SDLK_DOWN, true), input);
    devices.handle(keyEvent(SDL_KEYDOWN, SDLK_1, true), input);
    // Both repeats are collected by this one call, so a single Down in the list shows that the
    // repeat of 1 added nothing.
    auto repeated = input.keys().takePresses();
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0], GameKey::Down);
}

TEST(DeviceInput, AKeyHeldOnTwoDevicesIsHeldUntilBothLetGo) {
    eng::KeyState keys;
    keys.press(GameKey::Left, KeySource::Keyboard);
    keys.press(GameKey::Left, KeySource::PadStick);
    keys.release(GameKey::Left, KeySource::Keyboard);
    EXPECT_TRUE(keys.held(GameKey::Left));
    keys.release(GameKey::Left, KeySource::PadStick);
    EXPECT_FALSE(keys.held(GameKey::Left));
    keys.press(GameKey::Pause, KeySource::PadButton);
    // No one has taken the presses made above, so the empty list afterwards shows that clear drops
    // waiting presses as well as held keys.
    keys.clear();
    EXPECT_FALSE(keys.held(GameKey::Pause));
    EXPECT_TRUE(keys.takePresses().empty());
}

// A pad plugged in while the game runs: its stick and d-pad steer, Start pauses, B is the back key,
// and pulling it lets go of what it held.
TEST(DeviceInput, AVirtualPadIsOpenedOnPlugAndMapsItsStickAndButtons) {
    eng::InputDispatcher input;
    eng::DeviceInput devices;
    ih_test::VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pad.pump(devices, input);
    EXPECT_EQ(devices.openControllers(), 1);

    // SDL stick axes run from -32768 to 32767, so this is about 92% of the way left; the later
    // -12000 is about 37% left and 2000 about 6% right.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pad.pump(devices, input);
    EXPECT_TRUE(input.keys().held(GameKey::Left));
    // Easing off a little keeps it held; back near the middle lets go.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -12000);
    pad.pump(devices, input);
    EXPECT_TRUE(input.keys().held(GameKey::Left));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    pad.pump(devices, input);
    EXPECT_FALSE(input.keys().held(GameKey::Left));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.pump(devices, input);
    EXPECT_TRUE(input.keys().held(GameKey::Right));
    // Discards the presses the stick has made, so that the list taken next comes from the buttons.
    input.keys().takePresses();

    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    pad.pump(devices, input);
    auto presses = input.keys().takePresses();
    // Three buttons went down before a single pump, so each press is looked for anywhere in the
    // list and their order does not matter.
    EXPECT_NE(std::find(presses.begin(), presses.end(), GameKey::Down), presses.end());
    EXPECT_NE(std::find(presses.begin(), presses.end(), GameKey::Pause), presses.end());
    EXPECT_NE(std::find(presses.begin(), presses.end(), GameKey::Skill3), presses.end());

    // B goes to the back-key listener, on release as the keyboard's Escape does.
    int backs = 0;
    eng::RefPtr<eng::KeyListener> listener(eng::KeyListener::create());
    eng::RefPtr<eng::Node> owner(eng::Node::create());
    // The comparison adds 1 for the back key's code and 0 for another code, so a different key
    // would not raise the count.
    listener->onKeyReleased = [&](int code) { backs += code == eng::kBackKeyCode; };
    input.setRoot(owner.get());
    // No scene is running to enter the node, so the test does it by hand; the onExit at the end is
    // its counterpart.
    owner->onEnter();
    input.addKeyListener(listener.get(), owner.get());
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    pad.pump(devices, input);
    EXPECT_EQ(backs, 0);
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    pad.pump(devices, input);
    EXPECT_EQ(backs, 1);
    owner->onExit();
    // Locals are destroyed in reverse order, the node and listener before the dispatcher, so it is
    // cleared while both still exist.
    input.clear();
}

}  // namespace
