/*
 * Checks when nodes enter and leave the running scene, what removal does to their actions, timers
 * and listeners, and when they are destroyed. Helper classes report through a log or counter owned
 * by the test, so results can be read even after the node or action is gone. Most tests attach
 * nodes to a test world's scene, advance it by ticks and compare counts. RefPtr keeps a removed
 * node alive for further checks, while WeakPtr shows whether it was destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Records lifecycle hooks and what it could see at that moment.
class Probe : public Node {
  public:
    // The probe stores only a pointer to the log, so the log has to outlive any hook call. It must
    // be set before the probe enters a scene, since both hooks write through it.
    static Probe* make(std::vector<std::string>* log, std::string name) {
        auto* p = createWith<Probe>();
        p->log_ = log;
        p->setName(std::move(name));
        return p;
    }
    // Writes to the log before calling the base, so anything the base call sets off is recorded
    // after this node's own line.
    void onEnter() override {
        log_->push_back("enter " + name());
        Node::onEnter();
    }
    void onExit() override {
        // Notes whether the parent link is still there, which lets a test prove that exit runs
        // before the node is detached.
        log_->push_back("exit " + name() + (parent() ? " with parent" : " orphan"));
        Node::onExit();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

// Never finishes; counts its steps.
class Forever : public Action {
  public:
    // The new action is handed to the autorelease pool, so the caller does not own it and
    // something must retain it before the next drain. The counter is borrowed and must outlive the
    // action.
    static Forever* make(int* steps) {
        auto* a = new Forever();
        a->steps_ = steps;
        a->autorelease();
        return a;
    }
    void step(float) override { ++*steps_; }
    bool isDone() const override { return false; }

  private:
    int* steps_ = nullptr;
};

TEST(NodeLifecycle, EnterOnAttachExitBeforeDetachNeverTwice) {
    test::World w;
    std::vector<std::string> log;
    Probe* a = Probe::make(&log, "a");
    Probe* b = Probe::make(&log, "b");
    a->addChild(b);
    EXPECT_TRUE(log.empty());  // not running yet
    w.scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(b->isRunning());

    log.clear();
    // Without this reference the removal could destroy the node, and the checks below would read
    // freed memory.
    RefPtr<Probe> keep(a);
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a with parent", "exit b with parent"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    log.clear();
    // The node has already left the scene, so a second exit must not call the hooks again.
    a->exitTree();
    EXPECT_TRUE(log.empty());
}

TEST(NodeLifecycle, CleanupStopsActionsTimersUpdatesAndListenersOfSubtree) {
    test::World w;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    w.scene->addChild(parent);

    int steps = 0, timerCalls = 0;
    child->runAction(Forever::make(&steps));
    // An interval of 0 fires on every tick, so the two ticks below give exactly two calls.
    child->schedule([&](float) { ++timerCalls; }, "t", 0);
    child->scheduleUpdate();
    auto* listener = TouchListener::create();
    listener->onBegan = [](Touch&) { return true; };
    Director::get().input().addTouchListener(listener, child);
    w.ticks(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(timerCalls, 2);
    EXPECT_EQ(child->runningActionCount(), 1);

    RefPtr<Node> keep(parent);
    // The work belongs to the child but the parent is removed, so cleanup has to reach the whole
    // subtree.
    parent->removeFromParent();
    EXPECT_EQ(child->runningActionCount(), 0);
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(Director::get().scheduler().updateCount(), 0u);
    EXPECT_EQ(Director::get().input().touchListenerCount(), 0u);

    // Re-adding does not bring anything back.
    w.scene->addChild(parent);
    w.ticks(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(timerCalls, 2);
}

TEST(NodeLifecycle, RemovalWithoutCleanupKeepsWorkIdleUntilReentry) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "t", 0);
    RefPtr<Node> keep(n);
    // Passing false skips cleanup: the timer stays registered but does not fire while the node is
    // outside the scene. The three ticks missed are not made up later, so two ticks after re-entry
    // give two calls, not five.
    n->removeFromParent(false);
    w.ticks(3);
    EXPECT_EQ(calls, 0);
    w.scene->addChild(n);
    w.ticks(2);
    EXPECT_EQ(calls, 2);
}

TEST(NodeLifecycle, NodeRemovesItselfFromInsideItsTimer) {
    test::World w;
    Node* n = Node::create();
    WeakPtr<Node> weak(n);
    w.scene->addChild(n);
    int calls = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The node is removed while its own timer callback is still running. The weak pointer
            // adds no reference, so the callback cannot itself keep the node alive.
            weak->removeFromParent();
        },
        "suicide", 0);
    Node* other = Node::create();
    w.scene->addChild(other);
    int otherCalls = 0;
    other->schedule([&](float) { ++otherCalls; }, "t", 0);
    w.ticks(3);
    EXPECT_EQ(calls, 1);
    // Three calls in three ticks show that the other node's timer missed no turn, not even in the
    // tick where the first node went away.
    EXPECT_EQ(otherCalls, 3);
    EXPECT_EQ(weak.get(), nullptr);  // destroyed once nothing held it
}

TEST(NodeLifecycle, NodeRemovesItselfFromInsideItsTouchHandler) {
    test::World w;
    Node* n = Node::create();
    WeakPtr<Node> weak(n);
    w.scene->addChild(n);
    auto* l = TouchListener::create();
    int ended = 0;
    l->onBegan = [&](Touch&) {
        weak->removeFromParent();
        return true;
    };
    l->onEnded = [&](Touch&) { ++ended; };
    Director::get().input().addTouchListener(l, n);
    Director::get().input().touchBegan(0, {10, 10});
    Director::get().input().touchEnded(0, {10, 10});
    // The handler returned true to claim the touch, but removing the node also removed its
    // listener, so the end of that touch is not delivered.
    EXPECT_EQ(ended, 0);
    w.ticks(1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(NodeLifecycle, WeakPtrReadsNullAfterDestruction) {
    WeakPtr<Node> weak;
    {
        RefPtr<Node> n(Node::create());
        weak = WeakPtr<Node>(n.get());
        // Draining gives up the pool's reference and leaves the RefPtr as the only owner, so
        // leaving the block destroys the node.
        AutoreleasePool::drain();
        EXPECT_EQ(weak.get(), n.get());
    }
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(NodeLifecycle, AutoreleasedObjectLivesUntilDrain) {
    Node* n = Node::create();
    WeakPtr<Node> weak(n);
    // The single reference is the one the pool will release; nothing else retains the node, so the
    // drain destroys it.
    EXPECT_EQ(n->refCount(), 1);
    AutoreleasePool::drain();
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
}  // namespace eng
