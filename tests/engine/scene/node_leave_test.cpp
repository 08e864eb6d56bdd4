#include <gtest/gtest.h>

#include <vector>

#include "engine/action/action_manager.h"
#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// When a node first gets an action and a timer, relative to entering and leaving the scene.
enum class FirstWork { BeforeEntering, AfterEntering, AfterComingBack };

// Whenever a node first got its actions and timers, leaving with cleanup removes them exactly then, and
// what it gets after coming back runs.
TEST(NodeLeave, CleanupRemovesActionsAndTimersHoweverLateTheyCame) {
    for (FirstWork when : {FirstWork::BeforeEntering, FirstWork::AfterEntering, FirstWork::AfterComingBack}) {
        SCOPED_TRACE(int(when));
        test::World w;
        ActionManager& am = Director::get().actionManager();
        Scheduler& s = Director::get().scheduler();
        RefPtr<Node> n(Node::create());
        int beats = 0;
        auto giveWork = [&] {
            n->runAction(MoveBy::create(1, {60, 0}));  // 1 point a tick
            n->schedule([&](float) { ++beats; }, "beat", 0);
        };
        if (when == FirstWork::BeforeEntering) giveWork();
        w.scene->addChild(n.get());
        if (when == FirstWork::AfterEntering) giveWork();
        if (when == FirstWork::AfterComingBack) {
            w.ticks(3);
            n->removeFromParent();  // left once with nothing to clean up
            w.scene->addChild(n.get());
            EXPECT_EQ(n->runningActionCount(), 0);
            giveWork();
        }
        EXPECT_EQ(n->runningActionCount(), 1);
        EXPECT_TRUE(n->isScheduled("beat"));
        w.ticks(5);
        EXPECT_FLOAT_EQ(n->position().x, 5);
        EXPECT_EQ(beats, 5);

        n->removeFromParent();
        EXPECT_EQ(n->runningActionCount(), 0);
        EXPECT_FALSE(n->isScheduled("beat"));
        EXPECT_EQ(am.totalCount(), 0u);
        EXPECT_EQ(s.timerCount(), 0u);

        w.scene->addChild(n.get());
        w.ticks(5);
        EXPECT_FLOAT_EQ(n->position().x, 5);  // the old move does not come back with it
        EXPECT_EQ(beats, 5);
        n->runAction(MoveBy::create(0.5f, {30, 0}));
        n->scheduleUpdate();
        EXPECT_TRUE(s.isUpdateScheduled(n.get()));
        w.ticks(30);
        EXPECT_FLOAT_EQ(n->position().x, 35);
        n->removeFromParent();
        EXPECT_FALSE(s.isUpdateScheduled(n.get()));
        EXPECT_EQ(s.updateCount(), 0u);
    }
}

// Leaving without cleanup keeps what the node has; a node destroyed with work takes it along, and
// nodes that never had any leave the others' work alone.
TEST(NodeLeave, WorkStaysWithoutCleanupAndGoesWithTheNode) {
    test::World w;
    ActionManager& am = Director::get().actionManager();
    Scheduler& s = Director::get().scheduler();
    RefPtr<Node> busy(Node::create());
    w.scene->addChild(busy.get());
    busy->runAction(MoveBy::create(1, {60, 0}));
    int beats = 0;
    busy->schedule([&](float) { ++beats; }, "beat", 0);
    std::vector<Node*> idle;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(Node::create());
        w.scene->addChild(idle.back());
    }
    w.ticks(2);
    busy->removeFromParent(false);
    for (Node* n : idle) n->removeFromParent();
    EXPECT_EQ(busy->runningActionCount(), 1);
    EXPECT_TRUE(busy->isScheduled("beat"));
    w.ticks(3);  // paused while out
    EXPECT_FLOAT_EQ(busy->position().x, 2);
    EXPECT_EQ(beats, 2);
    w.scene->addChild(busy.get());
    w.ticks(3);
    EXPECT_FLOAT_EQ(busy->position().x, 5);
    EXPECT_EQ(beats, 5);

    busy->removeFromParent(false);
    EXPECT_EQ(am.totalCount(), 1u);
    busy.reset();
    EXPECT_EQ(am.totalCount(), 0u);
    EXPECT_EQ(s.timerCount(), 0u);
}

// Many nodes' actions end and the manager closes up its list: every node still finds its own actions,
// one whose actions ended gets new ones, and leaving removes exactly the leaver's.
TEST(NodeLeave, NodesFindTheirActionsAfterTheListClosesUp) {
    test::World w;
    ActionManager& am = Director::get().actionManager();
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 300; ++i) {
        nodes.emplace_back(Node::create());
        w.scene->addChild(nodes.back().get());
        // Two in three end after a tick; the rest run on.
        nodes.back()->runAction(MoveBy::create(i % 3 == 0 ? 10.0f : 0.0f, {60, 0}));
    }
    w.ticks(1);
    ASSERT_EQ(am.totalCount(), 100u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(nodes[size_t(i)]->runningActionCount(), i % 3 == 0 ? 1 : 0) << i;
    nodes[1]->runAction(MoveBy::create(10, {60, 0}));
    nodes[1]->runAction(MoveBy::create(10, {0, 60}));
    EXPECT_EQ(nodes[1]->runningActionCount(), 2);
    for (int i = 0; i < 300; i += 6) nodes[size_t(i)]->removeFromParent();
    nodes[1]->removeFromParent();
    EXPECT_EQ(am.totalCount(), 50u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(nodes[size_t(i)]->runningActionCount(), i % 6 == 3 ? 1 : 0) << i;
    w.ticks(1);
    for (int i = 3; i < 300; i += 6) EXPECT_FLOAT_EQ(nodes[size_t(i)]->position().x, 0.2f) << i;
}

}  // namespace
}  // namespace eng
