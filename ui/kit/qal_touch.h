#pragma once
#include <functional>

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"

// What a button reports to its callback; screens act on TouchReleaseUp only.
enum TouchEventType {
    TouchBegin = 0,
    TouchMove = 1,
    TouchReleaseUp = 2,
    TouchCancelUp = 3,
};

// Receives the button itself, so one handler can serve several buttons.
using QalTouchCallback = std::function<void(eng::Node* sender, TouchEventType type)>;

// Calls the callback (if any) with the sender. The callback is copied and the sender kept alive for the
// call, so a handler may replace the callback or remove the button that called it.
void qalNotifyTouch(const QalTouchCallback& callback, eng::Node* sender, TouchEventType type);

// Gives a button its own swallowing one-by-one listener, ranked by the button's place in the scene.
template <class Button>
void qalListenTouches(Button* button) {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [button](eng::Touch& t) { return button->OnTouchBegan(t); };
    listener->onMoved = [button](eng::Touch& t) { button->OnTouchMove(t); };
    listener->onEnded = [button](eng::Touch& t) { button->OnTouchEnd(t); };
    listener->onCancelled = [button](eng::Touch& t) { button->OnTouchCancel(t); };
    eng::Director::get().input().addTouchListener(listener, button);
}
