/*
 * Drives a QalButton with touches sent through the Director's input dispatcher and checks which
 * events its callback hears, in what order and at what scale. The fixture puts buttons into a test
 * scene and records their callbacks in one list, while an optional listener underneath records the
 * touches a button did not claim. A press enlarges the button before its callback runs; a release
 * first restores the size, then tests the position, and only then reports. Other tests skip the
 * dispatcher and call the event methods directly, or let a handler remove its button or replace
 * itself while running.
 */
#include "ui/kit/qal_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"
#include "tests/engine/scene/test_support.h"
#include "tests/ui/kit/widget_test_support.h"

namespace {

using eng::Vec2;
using widgets_test::addSolidFrame;

// One callback as it was heard. The defaulted equality lets a test compare the whole recorded list
// at once, and the scale shows whether the button was resized before or after the call.
struct Event {
    eng::Node* sender;
    TouchEventType type;
    float scaleSeen;  // the button's scale when the callback ran
    bool operator==(const Event&) const = default;
};

// Members are built in the order declared, so the assets and the world exist before the input
// reference is bound, and the world is destroyed before the assets.
class QalButtonScenario : public testing::Test {
  protected:
    widgets_test::WidgetAssets assets;
    eng::test::World world;
    eng::InputDispatcher& input = eng::Director::get().input();
    std::vector<Event> events;
    std::vector<std::string> below;

    // Three different sizes, so a size check also tells which image was used.
    void SetUp() override {
        addSolidFrame("btn_normal.png", 40, 20);
        addSolidFrame("btn_pressed.png", 30, 16);
        addSolidFrame("btn_hover.png", 20, 10);
    }

    // A 40 x 20 button centred at (100, 100): it covers x 80..120, y 90..110.
    QalButton* addButton(const std::string& pressed = "", const std::string& hover = "") {
        QalButton* b = QalButton::create("btn_normal.png", pressed, hover, true);
        b->setPosition(100, 100);
        world.scene->addChild(b, 1);
        // The scale is read during the call, not afterwards, because a release changes it around
        // the same moment.
        b->AddTouchEventListener([this](eng::Node* sender, TouchEventType type) {
            events.push_back({sender, type, sender->scale()});
        });
        return b;
    }

    // Claims every touch that reaches it, so a test sees what the button let through.
    void addListenerBelow() {
        eng::Node* n = eng::Node::create();
        // Order 0 puts this node under the buttons, which addButton adds at order 1, so the
        // dispatcher offers them the touch first.
        world.scene->addChild(n, 0);
        eng::TouchListener* l = eng::TouchListener::create();
        l->setSwallowTouches(true);
        l->onBegan = [this](eng::Touch&) {
            below.push_back("began");
            // Returning true claims the touch; without that, onEnded would not be called for it.
            return true;
        };
        l->onEnded = [this](eng::Touch&) { below.push_back("ended"); };
        input.addTouchListener(l, n);
    }

    // Drops sender and scale for tests that care only about the sequence of events.
    std::vector<TouchEventType> types() const {
        std::vector<TouchEventType> out;
        for (const Event& e : events) out.push_back(e.type);
        return out;
    }
};

TEST_F(QalButtonScenario, CreateCentresTheImagesAndTakesTheNormalImageSize) {
    QalButton* b = QalButton::create("btn_normal.png", "btn_pressed.png", "btn_hover.png", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->contentSize(), (eng::Size{40, 20}));
    EXPECT_EQ(b->anchor(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(b->autoScale);
    EXPECT_TRUE(b->scaleWholeButton);
    EXPECT_TRUE(b->useFrameNames);
    ASSERT_TRUE(b->normalImage && b->pressedImage && b->hoverImage);
    // Drawn in the order they were added: normal, then pressed, then hover on top.
    ASSERT_EQ(b->children().size(), 3u);
    EXPECT_EQ(b->children()[0], b->normalImage.get());
    EXPECT_EQ(b->children()[1], b->pressedImage.get());
    EXPECT_EQ(b->children()[2], b->hoverImage.get());
    for (eng::Sprite* s : {b->normalImage.get(), b->pressedImage.get(), b->hoverImage.get()}) {
        // The centre of the 40 x 20 button in its own coordinates. The smaller pressed and hover
        // images share that point, so they sit in the middle rather than in a corner.
        EXPECT_EQ(s->position(), (Vec2{20, 10}));
        EXPECT_EQ(s->anchor(), (Vec2{0.5f, 0.5f}));
    }
    EXPECT_EQ(b->pressedImage->contentSize(), (eng::Size{30, 16}));

    QalButton* plain = QalButton::create("btn_normal.png", "", "", true);
    // An image that is not set up leaves its pointer null and adds no child, so code using
    // pressedImage or hoverImage has to check it first.
    EXPECT_FALSE(plain->pressedImage);
    EXPECT_FALSE(plain->hoverImage);
    EXPECT_EQ(plain->childCount(), 1u);
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalButtonScenario, ImagesCanBeFilesOrMissing) {
    QalButton* file = QalButton::create("button.png", "", "", false);
    EXPECT_FALSE(file->useFrameNames);
    EXPECT_EQ(file->contentSize(), (eng::Size{40, 20}));
    EXPECT_EQ(file->normalImage->position(), (Vec2{20, 10}));
    EXPECT_EQ(eng::AssetErrors::count(), 0);

    // A frame name given as a file (and the reverse) is missing: an empty button and a counted error.
    widgets_test::LogLines logs;
    QalButton* wrong = QalButton::create("btn_normal.png", "", "", false);
    EXPECT_EQ(wrong->contentSize(), (eng::Size{0, 0}));
    QalButton* absent = QalButton::create("no_such_frame.png", "", "", true);
    EXPECT_EQ(absent->contentSize(), (eng::Size{0, 0}));
    // One error for each of the two failed lookups. create still returns a button in both cases,
    // but its size is zero.
    EXPECT_EQ(eng::AssetErrors::count(), 2);
    EXPECT_EQ(logs.containing("no_such_frame.png").size(), 1u);
}

TEST_F(QalButtonScenario, TouchOutsideIsNotClaimedAndReachesListenersBelow) {
    addListenerBelow();
    addButton();
    // One point far away, then one half a unit beyond each side of the 80..120 by 90..110 area.
    const Vec2 outside[] = {{200, 200}, {120.5f, 100}, {79.5f, 100}, {100, 110.5f}, {100, 89.5f}};
    for (Vec2 p : outside) {
        below.clear();
        input.touchBegan(0, p);
        // The release is inside the button on purpose: the touch belongs to whoever claimed its
        // start, so the button must stay silent and the lower listener gets the end.
        input.touchEnded(0, {100, 100});
        EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"})) << p.x << "," << p.y;
    }
    EXPECT_TRUE(events.empty());

    // Edges belong to the button, and a claimed touch is hidden from the listener below.
    const Vec2 edges[] = {{120, 110}, {80, 90}, {120, 90}, {80, 110}};
    for (Vec2 p : edges) {
        below.clear();
        events.clear();
        input.touchBegan(0, p);
        input.touchEnded(0, p);
        EXPECT_TRUE(below.empty()) << p.x << "," << p.y;
        EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchReleaseUp})) << p.x << "," << p.y;
    }
}

TEST_F(QalButtonScenario, PressDragOutAndReleaseOutsideSendsNoRelease) {
    QalButton* b = addButton();
    input.touchBegan(0, {100, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.1f);
    input.touchMoved(0, {150, 150});
    input.touchMoved(0, {300, 300});
    input.touchEnded(0, {300, 300});
    // Moves are reported even outside the button, but the release there is not. The size is still
    // restored, so leaving the button does not leave it enlarged.
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchMove, TouchMove}));
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
}

TEST_F(QalButtonScenario, PressAndReleaseInsideIsAClickAtPressScaleWhileHeld) {
    QalButton* b = addButton();
    input.touchBegan(0, {90, 95});
    EXPECT_FLOAT_EQ(b->scale(), 1.1f);
    input.touchMoved(0, {300, 300});  // moves outside and back count as moves only
    input.touchMoved(0, {105, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.1f);
    input.touchEnded(0, {105, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    // The begin event sees 1.1 because scaling comes before the callback, and the release event
    // sees 1.0 because the size is restored before it.
    const std::vector<Event> expected = {
        {b, TouchBegin, 1.1f}, {b, TouchMove, 1.1f}, {b, TouchMove, 1.1f}, {b, TouchReleaseUp, 1.0f}};
    EXPECT_EQ(events, expected);
}

TEST_F(QalButtonScenario, ReleaseIsTestedAgainstTheRestoredSize) {
    // At 1.1 the button reaches x 122; the release hit test runs after the scale is back to 1.0.
    QalButton* b = addButton();
    input.touchBegan(0, {100, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.1f);
    // Half of 40 is 20, times 1.1 is 22, so x 121.5 is inside the enlarged button but outside the
    // restored edge at 120. Testing before restoring would add a TouchReleaseUp here.
    input.touchEnded(0, {121.5f, 100});
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin}));
}

TEST_F(QalButtonScenario, AutoScaleOffLeavesEveryScaleAlone) {
    QalButton* b = addButton();
    b->SetAutoScale(false);
    input.touchBegan(0, {100, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    // The normal image is checked as well, since it is what gets scaled when scaleWholeButton is
    // off.
    EXPECT_FLOAT_EQ(b->normalImage->scale(), 1.0f);
    input.touchEnded(0, {100, 100});
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchReleaseUp}));
}

TEST_F(QalButtonScenario, ScaleOnlyTheNormalImageWhenNotScalingTheWholeButton) {
    QalButton* b = addButton("btn_pressed.png");
    b->scaleWholeButton = false;
    // An extra child shows what the setting changes: scaling the whole button would enlarge
    // everything in it, while here only the normal image grows.
    eng::Node* label = eng::Node::create();
    b->addChild(label, 5);

    input.touchBegan(0, {100, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    EXPECT_FLOAT_EQ(b->normalImage->scale(), 1.1f);
    EXPECT_FLOAT_EQ(b->pressedImage->scale(), 1.0f);
    EXPECT_FLOAT_EQ(label->scale(), 1.0f);
    input.touchEnded(0, {100, 100});
    EXPECT_FLOAT_EQ(b->normalImage->scale(), 1.0f);
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchReleaseUp}));
}

TEST_F(QalButtonScenario, CancelSendsCancelUpAndKeepsThePressScaleUntilTheNextRelease) {
    QalButton* b = addButton();
    input.touchBegan(0, {100, 100});
    input.touchCancelled(0, {100, 100});
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchCancelUp}));
    // Unlike a release, a cancel does not restore the size, so the button stays enlarged until the
    // touch sequence below ends normally.
    EXPECT_FLOAT_EQ(b->scale(), 1.1f);

    events.clear();
    input.touchBegan(0, {100, 100});
    input.touchEnded(0, {100, 100});
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchReleaseUp}));
}

TEST_F(QalButtonScenario, HitAreaIsTheImageWhateverTheTransform) {
    // Inside and outside are scene positions. Doubling the parent makes the button cover 260..340
    // by 280..320, so (338, 318) hits and (342, 300) misses. Turned by 90 degrees it covers
    // 290..310 by 280..320, so (318, 300) misses although it would hit an unturned button.
    // Anchored at its corner it covers 300..340 by 300..320, so (295, 305) misses although it
    // would hit a centred one.
    struct Case {
        const char* what;
        float parentScale, rotation;
        Vec2 anchor;
        Vec2 inside, outside;
    };
    // Parent at (300, 300), button at its origin.
    const Case cases[] = {
        {"parent scaled 2", 2, 0, {0.5f, 0.5f}, {338, 318}, {342, 300}},
        {"rotated 90", 1, 90, {0.5f, 0.5f}, {308, 318}, {318, 300}},
        {"anchored bottom-left", 1, 0, {0, 0}, {338, 18 + 300}, {295, 305}},
    };
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        parent->setPosition(300, 300);
        parent->setScale(c.parentScale);
        world.scene->addChild(parent, 2);
        QalButton* b = QalButton::create("btn_normal.png", "", "", true);
        b->setRotation(c.rotation);
        b->setAnchor(c.anchor);
        // Keeps the press from changing the size, so each position is tested against the plain
        // transform.
        b->SetAutoScale(false);
        parent->addChild(b);
        int hits = 0;
        b->AddTouchEventListener([&hits](eng::Node*, TouchEventType t) { hits += t == TouchBegin; });

        input.touchBegan(0, c.inside);
        input.touchEnded(0, c.inside);
        EXPECT_EQ(hits, 1) << c.what;
        input.touchBegan(0, c.outside);
        input.touchEnded(0, c.outside);
        // Still 1: the outside touch added no begin event.
        EXPECT_EQ(hits, 1) << c.what;
        // The callback refers to this iteration's hits, and the button would overlap the next
        // case, so it has to leave the scene here.
        parent->removeFromParent();
    }
}

TEST_F(QalButtonScenario, TopmostButtonTakesAnOverlappingTouch) {
    QalButton* under = addButton();
    QalButton* over = QalButton::create("btn_normal.png", "", "", true);
    // Covers x 90..130 while the lower button covers 80..120, so the touch at x 100 lies on both;
    // the higher order in the scene decides.
    over->setPosition(110, 100);
    world.scene->addChild(over, 2);
    std::vector<eng::Node*> senders;
    over->AddTouchEventListener([&senders](eng::Node* s, TouchEventType) { senders.push_back(s); });
    input.touchBegan(0, {100, 100});
    input.touchEnded(0, {100, 100});
    EXPECT_EQ(senders, (std::vector<eng::Node*>{over, over}));
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(under->scale(), 1.0f);
}

TEST_F(QalButtonScenario, SimulateTouchEventCallsTheCallbackOnlyWithoutHitTestOrScale) {
    QalButton* silent = QalButton::create("btn_normal.png", "", "", true);
    world.scene->addChild(silent);
    silent->SimulateTouchEvent(TouchReleaseUp);  // no callback stored: nothing happens
    EXPECT_FLOAT_EQ(silent->scale(), 1.0f);
    EXPECT_TRUE(events.empty());

    QalButton* b = addButton();
    // No touch is in progress, yet each type is reported, at scale 1.0: the call goes straight to
    // the callback without a position or a press.
    for (TouchEventType t : {TouchBegin, TouchMove, TouchReleaseUp, TouchCancelUp}) b->SimulateTouchEvent(t);
    const std::vector<Event> expected = {
        {b, TouchBegin, 1.0f}, {b, TouchMove, 1.0f}, {b, TouchReleaseUp, 1.0f}, {b, TouchCancelUp, 1.0f}};
    EXPECT_EQ(events, expected);
}

TEST_F(QalButtonScenario, EventMethodsReportTheirOwnType) {
    QalButton* b = addButton();
    b->BeginEvent();
    b->MoveEvent();
    b->ReleaseUpEvent();
    b->CancelUpEvent();
    EXPECT_EQ(types(), (std::vector<TouchEventType>{TouchBegin, TouchMove, TouchReleaseUp, TouchCancelUp}));
    // The numeric values are checked too, so reordering the enumerators fails here.
    EXPECT_EQ(int(TouchBegin), 0);
    EXPECT_EQ(int(TouchMove), 1);
    EXPECT_EQ(int(TouchReleaseUp), 2);
    EXPECT_EQ(int(TouchCancelUp), 3);
}

TEST_F(QalButtonScenario, LastCallbackSetWins) {
    QalButton* b = addButton();
    std::vector<TouchEventType> second;
    b->AddTouchEventListener([&second](eng::Node*, TouchEventType t) { second.push_back(t); });
    input.touchBegan(0, {100, 100});
    input.touchEnded(0, {100, 100});
    // A new callback replaces the old one instead of joining it, so the recorder installed by
    // addButton hears nothing.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(second, (std::vector<TouchEventType>{TouchBegin, TouchReleaseUp}));
}

TEST_F(QalButtonScenario, OpacityGoesToTheImagesNotTheButton) {
    QalButton* b = addButton("btn_pressed.png", "btn_hover.png");
    b->setOpacity(179);
    EXPECT_EQ(b->opacity(), 255);
    EXPECT_EQ(b->normalImage->opacity(), 179);
    EXPECT_EQ(b->pressedImage->opacity(), 179);
    EXPECT_EQ(b->hoverImage->opacity(), 179);

    QalButton* plain = addButton();
    // Calling through the base pointer reaches the images only if the button overrides a virtual
    // setOpacity.
    eng::Node* asNode = plain;
    asNode->setOpacity(50);  // through the node's interface too
    EXPECT_EQ(plain->opacity(), 255);
    EXPECT_EQ(plain->normalImage->opacity(), 50);
}

TEST_F(QalButtonScenario, HandlerMayRemoveItsOwnButton) {
    // The handler's state must stay alive while it runs, even when the button goes with the call.
    auto name = std::make_shared<std::string>("close");
    std::vector<std::string> seen;
    auto removeSelf = [name, &seen](eng::Node* sender, TouchEventType t) {
        if (t != TouchReleaseUp) return;
        sender->removeFromParent();
        // Reads a captured value after the removal. If destroying the button also destroyed the
        // running callback, name would no longer exist at this point.
        seen.push_back(*name);
    };

    QalButton* tapped = addButton();
    tapped->AddTouchEventListener(removeSelf);
    // Turns null once the button is destroyed, which tells real destruction apart from mere
    // removal from the scene.
    eng::WeakPtr<QalButton> tappedAlive(tapped);
    world.ticks(1);  // the creation reference is gone: the scene is the only owner
    input.touchBegan(0, {100, 100});
    input.touchEnded(0, {100, 100});
    EXPECT_FALSE(tappedAlive);

    QalButton* backKeyed = addButton();
    backKeyed->AddTouchEventListener(removeSelf);
    eng::WeakPtr<QalButton> backKeyedAlive(backKeyed);
    world.ticks(1);
    // The same removal without the dispatcher, so the direct call has to keep the callback alive
    // by itself.
    backKeyed->SimulateTouchEvent(TouchReleaseUp);
    EXPECT_FALSE(backKeyedAlive);

    EXPECT_EQ(seen, (std::vector<std::string>{"close", "close"}));
    EXPECT_EQ(world.scene->childCount(), 0u);
}

TEST_F(QalButtonScenario, HandlerMayReplaceItsOwnCallback) {
    QalButton* b = addButton();
    std::vector<std::string> seen;
    auto tag = std::make_shared<std::string>("first");
    b->AddTouchEventListener([b, tag, &seen](eng::Node*, TouchEventType t) {
        if (t != TouchReleaseUp) return;
        b->AddTouchEventListener([&seen](eng::Node*, TouchEventType) { seen.push_back("second"); });
        // Read after the stored callback has been replaced, so the running one must outlive its
        // replacement. The new callback first runs on the next event, which gives "first" and then
        // "second".
        seen.push_back(*tag);
    });
    b->SimulateTouchEvent(TouchReleaseUp);
    b->SimulateTouchEvent(TouchReleaseUp);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(QalButtonScenario, ARemovedButtonHearsNoMoreTouches) {
    QalButton* b = addButton();
    // No tick follows before the touch, so the button has to stop listening on removal itself, not
    // only once it is destroyed.
    b->removeFromParent();
    input.touchBegan(0, {100, 100});
    input.touchEnded(0, {100, 100});
    EXPECT_TRUE(events.empty());
}

}  // namespace
