/*
 * Checks how an animation state plays, queues and blends animations, judged by where two bones of
 * a small figure end up. The fixture builds a skeleton and a state from the same data; the state
 * keeps the time and the queue, and its pose reaches the skeleton only when it is applied. Each
 * test sets up animations and mixes, steps time by a chosen amount, then reads the body's position
 * and the arm's turn. A step of zero applies the pose without moving time, which is how a test
 * sees the effect of a switch at its very first instant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

// Brings an angle into one turn from 0 to 360, so equal directions compare equal: 405 gives 45.
// fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become 270.
float fold(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

class SkeletonAnimationState : public test::SkeletonAssetsTest {
  protected:
    void SetUp() override {
        test::SkeletonAssetsTest::SetUp();
        data = loadFigure();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with null
        // data.
        ASSERT_NE(data, nullptr);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        body = data->findBone("body");
        arm = data->findBone("arm");
    }
    // The order matters: applying first would show the pose of the time before the step.
    void run(float dt) {
        state->update(dt);
        state->apply(*skeleton);
    }
    // Runs `seconds` in steps of `step` (ticks carry over like the engine's).
    void runFor(float seconds, float step = 0.05f) {
        // Rounded, not cut: the float quotient can land just under a whole number, and 1.5 s in
        // steps of 1/60 must give 90 steps, not 89.
        int n = int(std::lround(seconds / step));
        for (int i = 0; i < n; ++i) run(step);
    }
    Vec2 bodyAt() const { return skeleton->boneWorldPosition(body); }
    float armTurn() const { return fold(skeleton->boneWorldRotation(arm)); }

    SkeletonDataPtr data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    // Bone indexes, looked up once in the data and valid for the skeleton built from it.
    int body = -1, arm = -1;
};

TEST_F(SkeletonAnimationState, PlaysAndAdvancesAndAZeroStepPoses) {
    EXPECT_EQ(state->current(), nullptr);
    ASSERT_TRUE(state->setAnimation("walk", false));
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_FALSE(state->currentLoops());
    // The 0 written here would show up as a body far from x 100 if the step of zero left the pose
    // alone.
    skeleton->bonePoses()[size_t(body)].x = 0;  // anything hand-set is replaced by the animation's pose
    run(0);
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);
    run(0.25f);
    EXPECT_NEAR(state->currentTime(), 0.25f, 1e-6f);
    EXPECT_NEAR(bodyAt().x, 105, 1e-3f);
    EXPECT_NEAR(armTurn(), 45, 1e-3f);
}

TEST_F(SkeletonAnimationState, NonLoopingHoldsItsLastPoseAndLoopingRepeats) {
    state->setAnimation("walk", false);
    run(3);
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_NEAR(bodyAt().x, 120, 1e-3f);
    state->setAnimation("walk", true);
    // 1.25 s into a one second loop is 0.25 s into its second round, hence x 105 again.
    run(1.25f);
    EXPECT_NEAR(bodyAt().x, 105, 1e-3f);
}

TEST_F(SkeletonAnimationState, UnknownNamesAreLoggedNoOps) {
    state->setAnimation("walk", false);
    state->addAnimation("breath", true);
    test::LogCapture logs;
    EXPECT_FALSE(state->setAnimation("fly", true));
    EXPECT_FALSE(state->addAnimation("swim", true));
    EXPECT_FALSE(state->setMix("walk", "crawl", 0.2f));
    // Both names exist here, so it is the negative time that gets refused, and the pair's mix
    // stays 0 below.
    EXPECT_FALSE(state->setMix("walk", "breath", -1));
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_EQ(state->queuedCount(), 1u);
    EXPECT_FLOAT_EQ(state->mixTime("walk", "breath"), 0);
    EXPECT_EQ(logs.countContaining("fly"), 1);
    EXPECT_EQ(logs.countContaining("swim"), 1);
    EXPECT_EQ(logs.countContaining("crawl"), 1);
    EXPECT_EQ(AssetErrors::count(), 0);  // a code slip, not a content one
}

TEST_F(SkeletonAnimationState, QueuedEntryStartsWhenTheLastOneEndsAndKeepsTheLeftover) {
    state->setAnimation("walk", false);
    state->addAnimation("shot", false);
    run(0.9f);
    EXPECT_EQ(state->currentName(), "walk");
    // 0.9 + 0.2 passes walk's end at 1 s by 0.1 s, and that rest is already spent on the shot.
    run(0.2f);
    EXPECT_EQ(state->currentName(), "shot");
    EXPECT_NEAR(state->currentTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);  // no mix set: the shot's pose alone
    EXPECT_EQ(state->queuedCount(), 0u);
    run(5);
    EXPECT_EQ(state->currentName(), "shot");  // nothing queued: it holds
    EXPECT_NEAR(armTurn(), 90, 1e-3f);
}

TEST_F(SkeletonAnimationState, QueueBehindALoopWaitsForTheEndOfItsCycle) {
    state->setAnimation("breath", true);  // 2 s cycle
    // Half a second into the second cycle, so the next cycle end is at 4 s and not at 2 s.
    run(2.5f);
    state->addAnimation("walk", true);
    run(1.4f);
    EXPECT_EQ(state->currentName(), "breath");
    run(0.2f);  // crosses 4 s
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_TRUE(state->currentLoops());
    EXPECT_NEAR(state->currentTime(), 0.1f, 1e-4f);
    // The walk is now at 1.1 s, which wraps to 0.1 s and gives x 102; had it not looped, x would
    // be held at 120.
    run(1.0f);  // the queued entry loops by its own flag
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_NEAR(bodyAt().x, 102, 1e-2f);
}

TEST_F(SkeletonAnimationState, QueueBehindAnEndedNonLoopStartsAtOnce) {
    state->setAnimation("walk", false);
    run(3);
    state->addAnimation("shot", false);
    run(0.1f);
    EXPECT_EQ(state->currentName(), "shot");
    // The 2 s spent holding walk's last pose are not carried over, or the time here would be 2.1.
    EXPECT_NEAR(state->currentTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletonAnimationState, AddWithNothingPlayingStartsAtOnceAndSetDropsTheQueue) {
    // With nothing playing, the added animation becomes the current one and never sits in the
    // queue, so only the two after it are counted.
    EXPECT_TRUE(state->addAnimation("shot", false));
    EXPECT_EQ(state->currentName(), "shot");
    state->addAnimation("walk", false);
    state->addAnimation("breath", true);
    EXPECT_EQ(state->queuedCount(), 2u);
    state->setAnimation("jump", false);
    EXPECT_EQ(state->queuedCount(), 0u);
    run(5);
    EXPECT_EQ(state->currentName(), "jump");
}

TEST_F(SkeletonAnimationState, MixBlendsTheOutgoingPoseIntoTheNextThenHandsOver) {
    ASSERT_TRUE(state->setMix("walk", "breath", 0.5f));
    EXPECT_FLOAT_EQ(state->mixTime("walk", "breath"), 0.5f);
    EXPECT_FLOAT_EQ(state->mixTime("breath", "walk"), 0);  // pairs are ordered
    state->setAnimation("walk", false);
    state->addAnimation("breath", true);
    // Landing exactly on the end is enough to switch, and with nothing left over the mix starts at
    // 0.
    run(1.0f);  // walk has just ended
    EXPECT_EQ(state->currentName(), "breath");
    run(0.25f);  // half way through the mix
    EXPECT_TRUE(state->isMixing());
    EXPECT_NEAR(state->mixAlpha(), 0.5f, 1e-5f);
    // walk's last pose (120, 50) against breath at 0.25 s (100, 52.5).
    EXPECT_NEAR(bodyAt().x, 110, 1e-3f);
    EXPECT_NEAR(bodyAt().y, 51.25f, 1e-3f);
    // 0.55 s since the switch is past the 0.5 s mix, so walk no longer has a share.
    run(0.3f);
    EXPECT_FALSE(state->isMixing());
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);
    EXPECT_NEAR(bodyAt().y, 55.5f, 1e-3f);  // breath alone at 0.55 s
}

TEST_F(SkeletonAnimationState, OutgoingAnimationKeepsPlayingDuringAMix) {
    state->setMix("walk", "shot", 0.2f);
    state->setAnimation("walk", false);
    run(0.5f);
    state->setAnimation("shot", false);
    // The walk moves on from 0.5 s to 0.6 s while it fades. Frozen at 0.5 s (x 110, arm 90) it
    // would give x 105 and an arm turn of 45 instead.
    run(0.1f);
    // walk at 0.6 s (x 112, arm 72) half blended with shot at 0.1 s (x 100, arm 0).
    EXPECT_NEAR(bodyAt().x, 106, 1e-3f);
    EXPECT_NEAR(armTurn(), 36, 1e-3f);
}

TEST_F(SkeletonAnimationState, APairWithoutMixSwitchesAtOnce) {
    state->setAnimation("walk", false);
    run(0.5f);
    state->setAnimation("jump", false);
    EXPECT_FALSE(state->isMixing());
    // Setting an animation does not touch the skeleton by itself; this step writes the new pose.
    run(0);
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);
    EXPECT_NEAR(armTurn(), 0, 1e-3f);
}

TEST_F(SkeletonAnimationState, StartingAMixNeverMakesThePoseJump) {
    // The default serves the pairs that have no mix of their own, here both walk to breath and
    // breath to shot.
    state->setDefaultMix(0.4f);
    state->setAnimation("walk", true);
    run(0.3f);
    Vec2 before = bodyAt();
    float turn = armTurn();
    state->setAnimation("breath", true);  // mixes from the running walk
    // At the first instant the incoming animation has no weight yet, so the pose must equal the
    // one before the switch.
    run(0);
    EXPECT_NEAR(bodyAt().x, before.x, 1e-3f);
    EXPECT_NEAR(armTurn(), turn, 1e-3f);
    run(0.1f);
    before = bodyAt();
    turn = armTurn();
    state->setAnimation("shot", true);  // cuts the mix short: blends on from the figure as it stands
    run(0);
    EXPECT_NEAR(bodyAt().x, before.x, 1e-3f);
    EXPECT_NEAR(bodyAt().y, before.y, 1e-3f);
    EXPECT_NEAR(armTurn(), turn, 1e-3f);
    run(0.2f);
    EXPECT_TRUE(state->isMixing());
    // 0.45 s after the last switch the 0.4 s mix is over, leaving the shot's own pose.
    run(0.25f);
    EXPECT_FALSE(state->isMixing());
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);
    EXPECT_NEAR(bodyAt().y, 50, 1e-3f);
}

TEST_F(SkeletonAnimationState, ClearTracksKeepsTheLastPose) {
    state->setAnimation("walk", true);
    run(0.5f);
    state->clearTracks();
    EXPECT_EQ(state->current(), nullptr);
    EXPECT_EQ(state->queuedCount(), 0u);
    // With no track to apply, the skeleton keeps walk's pose at 0.5 s however much time passes.
    run(1.0f);
    EXPECT_NEAR(bodyAt().x, 110, 1e-3f);
    EXPECT_NEAR(armTurn(), 90, 1e-3f);
    // A new animation after clearing starts clean, with no mix from the cleared one.
    state->setMix("walk", "jump", 1);
    // The pair has a mix of one second, yet there is no outgoing animation for it to blend from.
    state->setAnimation("jump", false);
    EXPECT_FALSE(state->isMixing());
}

TEST_F(SkeletonAnimationState, BadStepsCountAsZero) {
    state->setAnimation("walk", false);
    run(0.25f);
    run(-1);
    // A NaN or infinity added to the time would stay in it for good, so one bad step would spoil
    // every later pose.
    run(std::nanf(""));
    run(INFINITY);
    EXPECT_NEAR(state->currentTime(), 0.25f, 1e-6f);
}

TEST_F(SkeletonAnimationState, WalkInSequenceOnEngineTicks) {
    // Walk twice, then breathe, blending 0.3 s out of the second walk.
    state->setMix("walk", "breath", 0.3f);
    state->setAnimation("walk", false);
    state->addAnimation("walk", false);
    state->addAnimation("breath", true);
    const float tick = 1.0f / 60;
    // 90 ticks: the first walk takes 60 and the second is at 0.5 s, with breath still queued.
    runFor(1.5f, tick);
    EXPECT_EQ(state->currentName(), "walk");
    EXPECT_EQ(state->queuedCount(), 1u);
    EXPECT_NEAR(state->currentTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(bodyAt().x, 110, 0.05f);
    // Breath is now at 0.1 s, a third of the way through the 0.3 s mix, so x is near 120 - 20/3,
    // about 113.3.
    runFor(0.6f, tick);  // 2.1 s
    EXPECT_EQ(state->currentName(), "breath");
    EXPECT_TRUE(state->isMixing());
    EXPECT_GT(bodyAt().x, 100.5f);  // still partly the walk's end (x 120)
    EXPECT_LT(bodyAt().x, 119.5f);
    runFor(0.3f, tick);  // 2.4 s
    EXPECT_FALSE(state->isMixing());
    EXPECT_NEAR(bodyAt().x, 100, 1e-3f);
}

}  // namespace
}  // namespace eng
