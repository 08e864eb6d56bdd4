/*
 * Turns each release of the back key into a call of the stored callback or, when none is set, into
 * the host's quit prompt; the callback is looked up at every release, so SetCallback() may be
 * called after init() has hooked up the listener.
 */
#include "screens/hud/ui_exit_game_layer.h"

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"
#include "platform/sdk_call.h"

UIExitGameLayer* UIExitGameLayer::create() {
    return eng::createWith<UIExitGameLayer>();
}

bool UIExitGameLayer::init() {
    if (!Layer::init()) return false;
    eng::KeyListener* listener = eng::KeyListener::create();
    listener->onKeyReleased = [this](int keyCode) { OnKeyReleased(keyCode); };
    eng::Director::get().input().addKeyListener(listener, this);
    return true;
}

void UIExitGameLayer::OnKeyReleased(int keyCode) {
    if (keyCode != eng::kBackKeyCode) return;
    if (m_Callback) {
        // The handler may remove this layer: keep what it needs alive for the call.
        std::function<void()> callback = m_Callback;
        eng::RefPtr<UIExitGameLayer> keep(this);
        callback();
        return;
    }
    SDKCall::openQuitAlert();
}
