/*
 * Drives a QalSwitchButton with dispatched touches and direct calls, then checks its visible
 * image, its isOpen flag and the events its callback receives. The fixture registers an open and a
 * close frame of different shapes, so the content box and the touch area can be told apart. The
 * listener set by addSwitch stores isOpen as it stands during each call, which is how the cases
 * prove that a release flips the state before it notifies.
 */
#include "ui/kit/qal_switch_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"
#include "tests/engine/scene/test_support.h"
#include "tests/ui/kit/widget_test_support.h"

namespace {

using eng::Vec2;

// The defaulted equality lets a case compare a whole recorded sequence in one EXPECT_EQ.
struct Event {
    TouchEventType type;
    bool openSeen;  // isOpen when the callback ran
    bool operator==(const Event&) const = default;
};

class QalSwitchButtonScenario : public testing::Test {
  protected:
    // Declared before world, so it is destroyed after it: the scene is gone by the time the frame
    // and texture caches are cleared.
    widgets_test::WidgetAssets assets;
    eng::test::World world;
    eng::InputDispatcher& input = eng::Director::get().input();
    std::vector<Event> events;
    std::vector<eng::Node*> senders;

    void SetUp() override {
        // One frame is taller and the other wider, so neither rectangle contains the other.
        widgets_test::addSolidFrame("sw_open.png", 30, 30);
        widgets_test::addSolidFrame("sw_close.png", 36, 24);
    }

    // Content 36 x 24 (the close image) centred at (100, 100): the node's origin is at (82, 88), and
    // the hit area is the 30 x 30 open image from there, x 82..112, y 88..118.
    QalSwitchButton* addSwitch() {
        QalSwitchButton* s = QalSwitchButton::create("sw_open.png", "sw_close.png");
        s->setPosition(100, 100);
        world.scene->addChild(s, 1);
        s->AddTouchEventListener([this, s](eng::Node* sender, TouchEventType type) {
            senders.push_back(sender);
            events.push_back({type, s->isOpen});
        });
        return s;
    }
    // Move and release share one point, so a claimed tap reports three events: begin, move,
    // release.
    void tap(Vec2 from, Vec2 to) {
        input.touchBegan(0, from);
        input.touchMoved(0, to);
        input.touchEnded(0, to);
    }
};

TEST_F(QalSwitchButtonScenario, CreateStartsOpenAndTakesTheCloseImageSize) {
    QalSwitchButton* s = QalSwitchButton::create("sw_open.png", "sw_close.png");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->openImage && s->closeImage);
    EXPECT_TRUE(s->isOpen);
    EXPECT_TRUE(s->openImage->isVisible());
    EXPECT_FALSE(s->closeImage->isVisible());
    EXPECT_EQ(s->contentSize(), (eng::Size{36, 24}));
    EXPECT_EQ(s->anchor(), (Vec2{0.5f, 0.5f}));
    // Each image is centred by its own size, set when it was added.
    EXPECT_EQ(s->openImage->position(), (Vec2{15, 15}));
    EXPECT_EQ(s->closeImage->position(), (Vec2{18, 12}));
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalSwitchButtonScenario, ChangeStateShowsOneImageAndDoesNotNotify) {
    QalSwitchButton* s = addSwitch();
    // The repeated false checks that setting the state already held changes nothing.
    for (bool open : {false, false, true, false}) {
        s->ChangeState(open);
        EXPECT_EQ(s->isOpen, open);
        EXPECT_EQ(s->openImage->isVisible(), open);
        EXPECT_EQ(s->closeImage->isVisible(), !open);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(QalSwitchButtonScenario, ClaimedTouchTogglesWhereverItIsReleasedAndTheHandlerSeesTheNewState) {
    struct Case {
        const char* what;
        Vec2 releaseAt;
    };
    // The last point is one unit right of the hit area's edge at x = 112.
    const Case cases[] = {{"inside", {95, 100}}, {"far outside", {600, 500}}, {"just outside", {113, 100}}};
    for (const Case& c : cases) {
        QalSwitchButton* s = addSwitch();
        events.clear();
        tap({100, 100}, c.releaseAt);
        EXPECT_FALSE(s->isOpen) << c.what;
        EXPECT_EQ(events,
                  (std::vector<Event>{{TouchBegin, true}, {TouchMove, true}, {TouchReleaseUp, false}}))
            << c.what;
        // The second tap starts closed and must reopen. The events still hold the first tap, hence
        // back().
        tap({100, 100}, c.releaseAt);
        EXPECT_TRUE(s->isOpen) << c.what;
        EXPECT_TRUE(s->openImage->isVisible()) << c.what;
        EXPECT_FALSE(s->closeImage->isVisible()) << c.what;
        EXPECT_EQ(events.back(), (Event{TouchReleaseUp, true})) << c.what;
        // Otherwise the old switch would stay at the same spot and compete for the next case's
        // touch.
        s->removeFromParent();
    }
}

TEST_F(QalSwitchButtonScenario, HitAreaIsTheOpenImageFromTheNodeOrigin) {
    QalSwitchButton* s = addSwitch();
    // Below the switch, catching what it lets through.
    eng::Node* under = eng::Node::create();
    world.scene->addChild(under, 0);
    int reachedBelow = 0;
    eng::TouchListener* l = eng::TouchListener::create();
    // Returning false declines the touch, so this listener only counts what gets past the switch.
    l->onBegan = [&reachedBelow](eng::Touch&) {
        ++reachedBelow;
        return false;
    };
    input.addTouchListener(l, under);

    struct Case {
        Vec2 at;
        bool claimed;
    };
    const Case cases[] = {
        {{82, 88}, true},      {{112, 118}, true},  // corners of the open image
        {{90, 117}, true},                          // above the 24-point content box, inside the image
        {{115, 100}, false},                        // inside the close image, right of the open one
        {{81.5f, 100}, false}, {{100, 118.5f}, false},
    };
    for (const Case& c : cases) {
        events.clear();
        reachedBelow = 0;
        input.touchBegan(0, c.at);
        // Ends the touch without a toggle, so each case begins afresh and isOpen is still true
        // after the loop.
        input.touchCancelled(0, c.at);
        EXPECT_EQ(!events.empty(), c.claimed) << c.at.x << "," << c.at.y;
        EXPECT_EQ(reachedBelow, c.claimed ? 0 : 1) << c.at.x << "," << c.at.y;
    }
    EXPECT_TRUE(s->isOpen);
}

TEST_F(QalSwitchButtonScenario, TouchOutsideNeverToggles) {
    QalSwitchButton* s = addSwitch();
    // The move and release land on the switch, but the claim depends on where the touch began.
    tap({300, 300}, {100, 100});
    EXPECT_TRUE(s->isOpen);
    EXPECT_TRUE(events.empty());
}

TEST_F(QalSwitchButtonScenario, CancelReportsAndKeepsTheState) {
    QalSwitchButton* s = addSwitch();
    input.touchBegan(0, {100, 100});
    input.touchCancelled(0, {100, 100});
    EXPECT_TRUE(s->isOpen);
    EXPECT_EQ(events, (std::vector<Event>{{TouchBegin, true}, {TouchCancelUp, true}}));
}

TEST_F(QalSwitchButtonScenario, SimulatedReleaseNotifiesWithTheStateUnchanged) {
    QalSwitchButton* s = addSwitch();
    s->ChangeState(false);
    s->SimulateTouchEvent(TouchReleaseUp);
    EXPECT_FALSE(s->isOpen);
    EXPECT_EQ(events, (std::vector<Event>{{TouchReleaseUp, false}}));
    EXPECT_EQ(senders, (std::vector<eng::Node*>{s}));

    // Calling the release directly is a completed tap: it flips, then notifies.
    events.clear();
    s->ReleaseUpEvent();
    EXPECT_TRUE(s->isOpen);
    EXPECT_EQ(events, (std::vector<Event>{{TouchReleaseUp, true}}));
}

TEST_F(QalSwitchButtonScenario, WithoutCallbackTapsStillToggle) {
    QalSwitchButton* s = QalSwitchButton::create("sw_open.png", "sw_close.png");
    s->setPosition(100, 100);
    world.scene->addChild(s);
    // With no callback there is nobody to notify, and a simulated release leaves the state alone.
    s->SimulateTouchEvent(TouchReleaseUp);
    EXPECT_TRUE(s->isOpen);
    tap({100, 100}, {100, 100});
    EXPECT_FALSE(s->isOpen);
}

TEST_F(QalSwitchButtonScenario, LastCallbackSetWins) {
    QalSwitchButton* s = addSwitch();
    int second = 0;
    s->AddTouchEventListener([&second](eng::Node*, TouchEventType) { ++second; });
    tap({100, 100}, {100, 100});
    EXPECT_TRUE(events.empty());
    // One tap delivers begin, move and release, all to the second callback.
    EXPECT_EQ(second, 3);
}

}  // namespace
