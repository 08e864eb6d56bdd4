/*
 * Feeds touches and back-key releases straight into the Director's input dispatcher and checks who
 * hears them and in what order. Each test hangs listeners on nodes of a running scene, and their
 * callbacks append a line to a list that is compared whole, so an extra call fails a test as
 * surely as a missing one. Draw order decides who comes first, and the answer from a began
 * callback decides who gets the rest of that touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_dispatcher.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// The callbacks keep the address of this object, so it has to stay in place for as long as its
// listeners can still be called.
struct Recorder {
    std::vector<std::string> events;
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = TouchListener::create();
        l->swallowTouches = swallow;
        l->onBegan = [this, name, claim](Touch&) {
            events.push_back(name + " began");
            return claim;
        };
        l->onMoved = [this, name](Touch&) { events.push_back(name + " moved"); };
        l->onEnded = [this, name](Touch&) { events.push_back(name + " ended"); };
        Director::get().input().addTouchListener(l, node);
        return l;
    }
};

class InputScenario : public testing::Test {
  protected:
    test::World world;
    InputDispatcher& input = Director::get().input();
    Node* add(int z) {
        Node* n = Node::create();
        world.scene->addChild(n, z);
        return n;
    }
};

TEST_F(InputScenario, TopmostFirstClaimAndSwallow) {
    struct Case {
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    // A claim brings the later moves and ends, and a swallow hides the touch from listeners below,
    // but only together with a claim: in the third row top declines, so its swallow flag changes
    // nothing and bottom gets the whole touch.
    const Case cases[] = {
        {true, true, {"top began", "top moved", "top ended"}},
        {true,
         false,
         {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {false, true, {"top began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        // The recorder dies at the end of each pass while its listeners hold its address, so every
        // pass starts with an empty dispatcher.
        Director::get().input().clear();
        Recorder r;
        Node* bottom = add(0);
        Node* top = add(5);
        r.listen(bottom, "bottom", true, true);
        r.listen(top, "top", c.topClaims, c.topSwallows);
        input.touchBegan(0, {1, 1});
        input.touchMoved(0, {2, 2});
        input.touchEnded(0, {2, 2});
        EXPECT_EQ(r.events, c.expected);
        bottom->removeFromParent();
        top->removeFromParent();
    }
}

TEST_F(InputScenario, PriorityFollowsDrawOrderNotRegistrationOrder) {
    Recorder r;
    Node* parent = add(0);
    Node* under = Node::create();
    // A negative z puts the child behind its own parent, so it hears the touch after the parent
    // although it sits deeper in the tree.
    parent->addChild(under, -1);
    // Nobody claims or swallows here, so the touch runs through all three listeners and the list
    // shows the full order.
    r.listen(parent, "parent", false, false);
    r.listen(under, "under", false, false);
    Node* later = add(0);  // same z, added later: drawn on top
    r.listen(later, "later", false, false);
    input.touchBegan(0, {0, 0});
    EXPECT_EQ(r.events, (std::vector<std::string>{"later began", "parent began", "under began"}));
}

TEST_F(InputScenario, ListenersOfNodesNotRunningHearNothingButPausedOnesDo) {
    Recorder r;
    Node* off = Node::create();  // never added
    // This listener would claim and swallow, so if it were wrongly called it would show up in the
    // list.
    r.listen(off, "off", true, true);
    Node* on = add(0);
    on->setVisible(false);  // visibility does not matter
    r.listen(on, "on", true, true);
    Director::get().pause();
    input.touchBegan(0, {0, 0});
    input.touchEnded(0, {0, 0});
    // The Director is shared by the whole process, so the pause is undone before the test ends.
    Director::get().resume();
    EXPECT_EQ(r.events, (std::vector<std::string>{"on began", "on ended"}));
}

TEST_F(InputScenario, BackKeyReachesTopmostListenerOnly) {
    std::vector<std::string> got;
    auto listenKey = [&](Node* n, std::string name) {
        auto* k = KeyListener::create();
        // The name is copied because the parameter is gone when the key arrives; the list outlives
        // the listeners' use and is taken by reference.
        k->onKeyReleased = [&got, name](int code) { got.push_back(name + " " + std::to_string(code)); };
        input.addKeyListener(k, n);
    };
    Node* hud = add(10);
    Node* pause = add(20);
    // The topmost node registers first, so neither registration order nor luck can stand in for z
    // 20 over z 10.
    listenKey(pause, "pause");
    listenKey(hud, "hud");
    input.keyReleased(kBackKeyCode);
    EXPECT_EQ(got, (std::vector<std::string>{"pause 6"}));
    pause->removeFromParent();
    input.keyReleased(kBackKeyCode);
    EXPECT_EQ(got, (std::vector<std::string>{"pause 6", "hud 6"}));
}

TEST_F(InputScenario, ReusedTouchIdDoesNotReachEarlierClaimer) {
    Recorder r;
    Node* a = add(0);
    r.listen(a, "a", true, true);
    input.touchBegan(0, {0, 0});
    a->removeFromParent(false);  // leaves mid-touch, listener kept
    // The touch ends while its claimer is outside the scene, so the claim on id 0 has to be
    // dropped without the claimer's help.
    input.touchEnded(0, {0, 0});
    world.scene->addChild(a);
    r.events.clear();
    Node* b = add(5);
    r.listen(b, "b", true, true);
    // The second touch uses id 0 again and is swallowed by b at z 5. A claim left over from the
    // first touch would add "a ended" to the list.
    input.touchBegan(0, {0, 0});
    input.touchEnded(0, {0, 0});
    EXPECT_EQ(r.events, (std::vector<std::string>{"b began", "b ended"}));
}

}  // namespace
}  // namespace eng
