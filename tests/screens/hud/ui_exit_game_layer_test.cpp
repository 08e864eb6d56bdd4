/*
 * Sends key releases through the director's input to exit layers in a scene and checks which of
 * them answers. A layer without a callback has the host ask about quitting, and one with a
 * callback runs that instead. When two layers are up, the higher one takes the key alone until it
 * is removed.
 */
#include "screens/hud/ui_exit_game_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk_call.h"
#include "tests/engine/scene/test_support.h"
#include "tests/platform/recording_host.h"

namespace {

class UIExitGameLayerTest : public testing::Test {
  protected:
    void SetUp() override { SDKCall::setHost(&host); }
    // The host is a member of the fixture, so SDKCall has to let go of its address before the
    // fixture is destroyed.
    void TearDown() override { SDKCall::setHost(nullptr); }
    static void release(int key) { eng::Director::get().input().keyReleased(key); }

    eng::test::World world;
    ih_test::RecordingHost host;
};

TEST_F(UIExitGameLayerTest, WithoutACallbackTheBackKeyAsksToQuit) {
    world.scene->addChild(UIExitGameLayer::create());
    release(eng::kBackKeyCode);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].method, "openQuitAlert");
}

TEST_F(UIExitGameLayerTest, TheTopmostLayerAloneHandlesTheBackKeyAndOtherKeysAreIgnored) {
    std::vector<std::string> heard;
    UIExitGameLayer* below = UIExitGameLayer::create();
    below->SetCallback([&] { heard.push_back("screen"); });
    world.scene->addChild(below, 1);
    UIExitGameLayer* above = UIExitGameLayer::create();
    above->SetCallback([&] { heard.push_back("modal"); });
    world.scene->addChild(above, 2);
    // A different key code must reach neither callback.
    release(eng::kBackKeyCode + 1);
    EXPECT_TRUE(heard.empty());
    release(eng::kBackKeyCode);
    EXPECT_EQ(heard, std::vector<std::string>{"modal"});
    // A handler may close its own layer; the screen below hears the next one.
    above->SetCallback([&] {
        heard.push_back("modal closes");
        above->removeFromParent(true);
    });
    release(eng::kBackKeyCode);
    release(eng::kBackKeyCode);
    EXPECT_EQ(heard, (std::vector<std::string>{"modal", "modal closes", "screen"}));
    // Both layers had callbacks, so no release fell through to the quit question.
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
