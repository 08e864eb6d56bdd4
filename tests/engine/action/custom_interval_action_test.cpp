/*
 * Defines an interval action outside the engine's own set and checks that the engine drives it
 * properly through start, update and stop. The action remembers the node's position at its start,
 * swings around it with growing strength and returns to it when stopped. The tests run it alone to
 * its end, then as copies inside a sequence that is stopped early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// The way game code writes its own kind: a shake that grows over its time and puts the node back.
class Wobble : public IntervalAction {
  public:
    static Wobble* create(float duration, float strength) { return createWith<Wobble>(duration, strength); }
    bool init(float duration, float strength) {
        // Refusing here makes create() return null, which the first test checks.
        if (strength < 0) return false;
        strength_ = strength;
        return initDuration(duration);
    }
    // The home position is taken here and not in init(), because a copy in a sequence may start
    // long after it was made, with the node somewhere else by then.
    void start(Node* target) override {
        IntervalAction::start(target);
        home_ = target->position();
        flip_ = 1;
    }
    // The side changes on each update and the offset is strength * t: strength 60 at t = 0.5 puts
    // the node 30 to one side.
    void update(float t) override {
        flip_ = -flip_;
        target()->setPosition(home_ + Vec2{strength_ * t * flip_, 0});
        progress.push_back(t);
    }
    // Runs at the natural end as well as on an early stop, so both put the node back.
    void stop() override {
        if (target()) target()->setPosition(home_);
        IntervalAction::stop();
    }
    Wobble* clone() const override { return create(duration(), strength_); }
    // Played backwards it is simply the same growing shake again, not one that fades.
    Wobble* reverse() const override { return clone(); }

    std::vector<float> progress;

  private:
    Vec2 home_;
    float strength_ = 0;
    float flip_ = 1;
};

TEST(CustomIntervalAction, StartsUpdatesWithProgressAndStopsOnItsOwnTerms) {
    test::World w;
    Node* n = Node::create();
    n->setPosition(100, 50);
    w.scene->addChild(n);
    Wobble* shake = Wobble::create(0.5f, 60);
    RefPtr<Wobble> keep(shake);
    n->runAction(shake);
    w.ticks(15);
    float offset = n->position().x - 100;
    EXPECT_NEAR(std::abs(offset), 30.0f, 0.01f);  // grown to half strength at half time
    w.ticks(15);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_EQ(n->position(), (Vec2{100, 50}));  // its stop put the node back
    // One update for each of the 30 ticks, the last with a progress of exactly 1.
    ASSERT_EQ(shake->progress.size(), 30u);
    EXPECT_EQ(shake->progress.back(), 1.0f);
    for (size_t i = 1; i < shake->progress.size(); ++i) EXPECT_GT(shake->progress[i], shake->progress[i - 1]);
    EXPECT_EQ(Wobble::create(1, -1), nullptr);  // a failed init gives null, not a half-made action
}

TEST(CustomIntervalAction, WorksInsideSequencesAndStopAll) {
    test::World w;
    Node* n = Node::create();
    n->setPosition(10, 10);
    w.scene->addChild(n);
    Wobble* shake = Wobble::create(1.0f, 40);
    n->runAction(Sequence::create({Delay::create(0.25f), shake->clone(), shake->reverse()}));
    // 15 ticks of delay, then 15 ticks into the clone: a quarter of its time, so the node is about
    // 10 off.
    w.ticks(30);
    EXPECT_NE(n->position().x, 10.0f);
    // The stop has to reach the action running inside the sequence, or the node would stay off its
    // place.
    n->stopAllActions();
    EXPECT_EQ(n->position(), (Vec2{10, 10}));
}

}  // namespace
}  // namespace eng
