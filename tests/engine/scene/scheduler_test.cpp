#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

struct Fired {
    uint64_t tick;
    float dt;
};

TEST(SchedulerScenario, IntervalTimerQuantisesToWholeTicksAndPassesAccumulatedTime) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    std::vector<Fired> fired;
    uint64_t start = Director::get().tickCount();
    n->schedule(
        [&](float dt) {
            fired.push_back({Director::get().tickCount() - start, dt});
        },
        "shoot", 0.14f);
    w.ticks(40);
    ASSERT_EQ(fired.size(), 4u);
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].tick, 9 * (i + 1));
        EXPECT_NEAR(fired[i].dt, 9.0f / 60.0f, 1e-4f);
    }
}

TEST(SchedulerScenario, RepeatCountGivesOneMoreCallAndStops) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    int calls = 0;
    std::vector<uint64_t> at;
    uint64_t start = Director::get().tickCount();
    n->schedule(
        [&](float) {
            ++calls;
            at.push_back(Director::get().tickCount() - start);
        },
        "storm", 0.1f, 20);
    w.ticks(400);
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(at.front(), 6u);  // first call one interval after scheduling
    EXPECT_FALSE(n->isScheduled("storm"));
}

TEST(SchedulerScenario, DelayOnceAndUnscheduleFromInside) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    std::vector<uint64_t> once, delayed;
    uint64_t start = Director::get().tickCount();
    auto now = [&] { return Director::get().tickCount() - start; };
    n->scheduleOnce([&](float) { once.push_back(now()); }, "once", 1.0f);
    n->schedule([&](float) { delayed.push_back(now()); }, "delayed", 0.5f, kRepeatForever, 0.25f);
    int selfStop = 0;
    n->schedule(
        [&](float) {
            if (++selfStop == 2) n->unschedule("self");
        },
        "self", 0);
    w.ticks(120);
    EXPECT_EQ(once, (std::vector<uint64_t>{60}));
    ASSERT_GE(delayed.size(), 3u);
    EXPECT_EQ(delayed[0], 15u);
    EXPECT_EQ(delayed[1], 45u);
    EXPECT_EQ(delayed[2], 75u);
    EXPECT_EQ(selfStop, 2);
}

TEST(SchedulerScenario, RescheduleFromInsideRestartsTheInterval) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    std::vector<uint64_t> at;
    uint64_t start = Director::get().tickCount();
    std::function<void(float)> fast = [&](float) { at.push_back(Director::get().tickCount() - start); };
    n->schedule(
        [&](float) {
            at.push_back(Director::get().tickCount() - start);
            n->schedule(fast, "gun", 0.05f);  // swaps itself for a faster rate
        },
        "gun", 0.1f);
    w.ticks(15);
    EXPECT_EQ(at, (std::vector<uint64_t>{6, 9, 12, 15}));
}

TEST(SchedulerScenario, PauseStopsTimersUpdatesButTicksGoOn) {
    test::World w;
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* c = createWith<Counter>();
    w.scene->addChild(c);
    c->scheduleUpdate();
    int timer = 0;
    c->schedule([&](float) { ++timer; }, "t", 0);
    w.ticks(2);
    Director::get().pause();
    w.ticks(5);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(timer, 2);
    Director::get().resume();
    w.ticks(1);
    EXPECT_EQ(c->updates, 3);
}

TEST(SchedulerScenario, UpdatesRunInTheOrderTheyWereScheduled) {
    test::World w;
    std::vector<int> order;
    struct Tagged : Node {
        std::vector<int>* out = nullptr;
        void update(float) override { out->push_back(tag()); }
    };
    for (int tagValue : {3, 1, 2}) {
        auto* t = createWith<Tagged>();
        t->out = &order;
        t->setTag(tagValue);
        w.scene->addChild(t, -tagValue);  // drawing order must not matter
        t->scheduleUpdate();
    }
    w.ticks(1);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

// The scheduler keeps per-node counts to skip nodes with nothing scheduled: every way a timer or an
// update goes (its last call, replacement, unscheduling, leaving) must keep them right.
TEST(SchedulerScenario, WhatIsScheduledStaysRightAsTimersEndAndNodesLeave) {
    test::World w;
    Scheduler& s = Director::get().scheduler();
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    int calls = 0;
    a->scheduleOnce([&](float) { ++calls; }, "once", 0);
    a->schedule([&](float) { ++calls; }, "beat", 0.1f);
    a->schedule([&](float) { ++calls; }, "beat", 0.1f);  // replaces the first
    a->scheduleUpdate();
    a->scheduleUpdate();
    EXPECT_EQ(s.timerCount(), 2u);
    EXPECT_EQ(s.updateCount(), 1u);
    w.ticks(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a->isScheduled("once"));
    EXPECT_TRUE(a->isScheduled("beat"));
    EXPECT_EQ(s.timerCount(), 1u);

    // A node with nothing scheduled leaving touches no one else's.
    b->removeFromParent();
    EXPECT_TRUE(a->isScheduled("beat"));
    EXPECT_TRUE(s.isUpdateScheduled(a));

    a->unschedule("beat");
    EXPECT_FALSE(a->isScheduled("beat"));
    a->schedule([&](float) { ++calls; }, "beat", 0.1f);
    EXPECT_TRUE(a->isScheduled("beat"));
    a->unscheduleUpdate();
    EXPECT_FALSE(s.isUpdateScheduled(a));
    a->scheduleUpdate();
    EXPECT_TRUE(s.isUpdateScheduled(a));
    w.ticks(6);
    EXPECT_EQ(calls, 2);
    a->unscheduleAll();
    EXPECT_FALSE(a->isScheduled("beat"));
    EXPECT_FALSE(s.isUpdateScheduled(a));
    EXPECT_EQ(s.timerCount(), 0u);
    EXPECT_EQ(s.updateCount(), 0u);
}

// Thousands of updating nodes leave and come back, some from inside the updates: the rest keep their
// order, a node taken out before its turn does not run, and one scheduled again runs last from the next
// tick on.
TEST(SchedulerScenario, UpdatesKeepTheirOrderAsManyNodesLeaveAndReturn) {
    test::World w;
    Scheduler& s = Director::get().scheduler();
    std::vector<int> order;
    struct Tagged : Node {
        std::vector<int>* out = nullptr;
        std::function<void()> once;
        void update(float) override {
            out->push_back(tag());
            if (once) std::exchange(once, nullptr)();
        }
    };
    std::vector<Tagged*> nodes;
    for (int i = 0; i < 3000; ++i) {
        auto* t = createWith<Tagged>();
        t->out = &order;
        t->setTag(i);
        w.scene->addChild(t);
        t->scheduleUpdate();
        nodes.push_back(t);
    }
    // Two in three leave (cleanup unschedules them), in bursts, from the back and the front.
    for (int i = 2999; i >= 1500; --i)
        if (i % 3 != 0) nodes[size_t(i)]->removeFromParent();
    for (int i = 0; i < 1500; ++i)
        if (i % 3 != 0) nodes[size_t(i)]->unscheduleUpdate();
    nodes[3]->scheduleUpdate();  // already scheduled: stays where it is
    nodes[1]->scheduleUpdate();  // back, behind everyone
    // During the tick 0 takes out 6 and 9, whose turns are still to come, and schedules 2 again.
    nodes[0]->once = [&] {
        nodes[6]->unscheduleUpdate();
        nodes[9]->unscheduleAll();
        nodes[2]->scheduleUpdate();
    };
    std::vector<int> expected;
    for (int i = 0; i < 3000; i += 3)
        if (i != 6 && i != 9) expected.push_back(i);
    expected.push_back(1);
    w.ticks(1);
    EXPECT_EQ(order, expected);
    order.clear();
    expected.push_back(2);
    w.ticks(1);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(s.updateCount(), expected.size());
    EXPECT_FALSE(s.isUpdateScheduled(nodes[9]));
    EXPECT_TRUE(s.isUpdateScheduled(nodes[2]));
}

}  // namespace
}  // namespace eng
