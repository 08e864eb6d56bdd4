/*
 * Samples animations into a skeleton at chosen times and compares bone positions, rotations and
 * shown attachments with values worked out by hand. Local poses and slot attachments are written
 * first, and updateWorldTransform then chains them from parent to child; world queries show the
 * result of the last such update. A separate test without the fixture covers the point-in-polygon
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

// Degrees folded into [0, 360), so 180 and -180 compare equal.
float fold(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

class SkeletonPose : public test::SkeletonAssetsTest {
  protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
    // skeleton and the cached bone indices without checking them.
    void SetUp() override {
        test::SkeletonAssetsTest::SetUp();
        data = loadFigure();
        ASSERT_NE(data, nullptr);
        skeleton = std::make_unique<Skeleton>(data);
        body = data->findBone("body");
        arm = data->findBone("arm");
        gun = data->findBone("gun");
    }
    // Setup pose, then the animation at t.
    void pose(const char* name, float t, bool loop = false) {
        // Needed because applyAnimation writes only what the animation keys; several tests pose
        // more than once and would otherwise mix poses.
        skeleton->setToSetupPose();
        applyAnimation(*data, *data->findAnimation(name), t, loop, skeleton->bonePoses(),
                       skeleton->slotAttachments());
        skeleton->updateWorldTransform();
    }
    void expectAt(int bone, Vec2 want) {
        Vec2 got = skeleton->boneWorldPosition(bone);
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
    void expectRotation(int bone, float degrees) {
        EXPECT_NEAR(fold(skeleton->boneWorldRotation(bone)), fold(degrees), 1e-3f);
    }

    SkeletonDataPtr data;
    std::unique_ptr<Skeleton> skeleton;
    int body = -1, arm = -1, gun = -1;
};

TEST_F(SkeletonPose, SetupPoseWorldTransformsChainThroughParents) {
    expectAt(body, {100, 50});
    expectRotation(body, 90);
    expectAt(arm, {100, 90});  // 40 along the upright body
    expectRotation(arm, 0);
    expectAt(gun, {130, 90});
    // The gun bone's own scale stretches what hangs on it.
    Vec2 q[4];
    ASSERT_TRUE(skeleton->regionCorners(data->findSlot("gun"), q));
    // The picture's local corner (5, -5) is doubled by the bone's scale to (10, -10) and added to
    // the gun's position (130, 90), which gives (140, 80).
    EXPECT_NEAR(q[0].x, 140, 1e-3f);
    EXPECT_NEAR(q[0].y, 80, 1e-3f);
    EXPECT_NEAR(q[3].x, 150, 1e-3f);
    EXPECT_NEAR(q[3].y, 90, 1e-3f);
}

TEST_F(SkeletonPose, LoadScaleScalesTheWholeFigure) {
    // The cached bone indices come from the other load, which works because both read the same
    // figure in the same order.
    Skeleton big(loadFigure(2));
    EXPECT_NEAR(big.boneWorldPosition(arm).y, 180, 1e-3f);
    EXPECT_NEAR(big.boneWorldPosition(gun).x, 260, 1e-3f);
}

TEST_F(SkeletonPose, HandSetPoseShowsAfterUpdateWorldTransform) {
    skeleton->bonePoses()[size_t(body)].rotation = 0;  // lay the body down, pointing right
    expectAt(arm, {100, 90});                          // not yet
    skeleton->updateWorldTransform();
    // With the body lying along x, its 40 units lead from (100, 50) to (140, 50). The arm keeps
    // its local turn of -90 and now points down, so the gun hangs 30 below it at y 20.
    expectAt(arm, {140, 50});
    expectRotation(arm, -90);
    expectAt(gun, {140, 20});
}

TEST_F(SkeletonPose, TranslateAndRotateSampleLinearlyBetweenKeys) {
    struct Case {
        float t;
        float bodyX;
        float armTurn;  // relative to the setup pose
    };
    for (Case c : {Case{0, 100, 0}, Case{0.25f, 105, 45}, Case{0.5f, 110, 90}, Case{0.75f, 115, 45},
                   Case{1, 120, 0}}) {
        SCOPED_TRACE(c.t);
        pose("walk", c.t);
        expectAt(body, {c.bodyX, 50});
        expectRotation(arm, c.armTurn);
        float r = degToRad(c.armTurn);
        // The gun sits 30 along the arm, so its expected place follows from the arm's angle and
        // the moving base at y 90.
        expectAt(gun, {c.bodyX + 30 * std::cos(r), 90 + 30 * std::sin(r)});
    }
}

TEST_F(SkeletonPose, ParentScaleReachesChildren) {
    pose("breath", 1);  // body up 10 and stretched 1.5 along its length
    expectAt(body, {100, 60});
    expectAt(arm, {100, 120});
    pose("breath", 0.5f);
    expectAt(arm, {100, 55 + 40 * 1.25f});
}

TEST_F(SkeletonPose, SteppedKeysHoldUntilTheNextKey) {
    struct Case {
        float t;
        float armTurn;
    };
    for (Case c : {Case{0, 0}, Case{0.49f, 0}, Case{0.5f, 45}, Case{0.99f, 45}, Case{1, 90}, Case{5, 90}}) {
        SCOPED_TRACE(c.t);
        pose("shot", c.t);
        expectRotation(arm, c.armTurn);
    }
}

TEST_F(SkeletonPose, AttachmentKeysSwitchPicturesAtTheirTimes) {
    int slot = data->findSlot("gun");
    const AttachmentData* gunPic = data->findAttachment(slot, "gun");
    struct Case {
        float t;
        const AttachmentData* shown;
    };
    // Before the first key the slot shows its setup attachment.
    for (Case c : {Case{0.1f, gunPic}, Case{0.25f, nullptr}, Case{0.4f, nullptr}, Case{0.6f, gunPic}}) {
        SCOPED_TRACE(c.t);
        pose("shot", c.t);
        EXPECT_EQ(skeleton->attachment(slot), c.shown);
    }
}

TEST_F(SkeletonPose, RotationsTurnTheShortWayAndBezierPlaysLinear) {
    // The plain difference from 170 to -170 is -340, which folds to a turn of +20. Half of that
    // gives 180 and a quarter gives 175, where unfolded interpolation would give 0 and 85.
    pose("spin", 0.5f);  // 170 to -170 passes through 180, not through 0
    expectRotation(arm, 180);
    pose("spin", 0.25f);
    expectRotation(arm, 175);
}

TEST_F(SkeletonPose, LoopingWrapsTimeAndNonLoopingHoldsTheLastKey) {
    pose("walk", 1.25f, true);
    expectAt(body, {105, 50});
    pose("walk", 1.25f, false);
    expectAt(body, {120, 50});
    pose("walk", 30, false);
    expectAt(body, {120, 50});
}

TEST_F(SkeletonPose, UnkeyedBonesKeepWhatTheyHad) {
    skeleton->bonePoses()[size_t(body)].rotation = 0;
    // Applied without the usual reset, to show that the rotation set by hand on the body survives
    // an animation that has no key for it.
    applyAnimation(*data, *data->findAnimation("jump"), 0.5f, false, skeleton->bonePoses(),
                   skeleton->slotAttachments());
    skeleton->updateWorldTransform();
    expectAt(body, {100, 150});  // lifted by the root
    expectRotation(body, 0);
}

TEST_F(SkeletonPose, SetAttachmentByNameAndUnknownNamesChangeNothing) {
    int slot = data->findSlot("gun");
    const AttachmentData* before = skeleton->attachment(slot);
    test::LogCapture logs;
    EXPECT_FALSE(skeleton->setAttachment("gun", "cannon"));
    EXPECT_FALSE(skeleton->setAttachment("tail", "gun"));
    EXPECT_EQ(skeleton->attachment(slot), before);
    EXPECT_EQ(logs.countContaining("cannon"), 1);
    EXPECT_EQ(logs.countContaining("tail"), 1);
    // An empty name is a valid request to hide the slot, so it succeeds, unlike the unknown names
    // above. With nothing shown, regionCorners reports false, and resetting the slots brings the
    // setup attachment back.
    EXPECT_TRUE(skeleton->setAttachment("gun", ""));
    EXPECT_EQ(skeleton->attachment(slot), nullptr);
    Vec2 q[4];
    EXPECT_FALSE(skeleton->regionCorners(slot, q));
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(skeleton->attachment(slot), before);
}

TEST(SkeletonPolygon, EvenOddContainment) {
    // An L shape: the notch at the top right is outside.
    std::vector<Vec2> l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // Even-odd counts how many edges a ray from the point crosses, and an odd count means inside.
    // Going left from (15, 15) it crosses the edges at x 10 and x 0, so the point is outside
    // although it lies within the shape's bounding rectangle. From (5, 15) only x 0 is crossed.
    for (Case c : {Case{{5, 5}, true}, Case{{15, 5}, true}, Case{{5, 15}, true}, Case{{15, 15}, false},
                   Case{{-1, 5}, false}, Case{{25, 5}, false}, Case{{5, 25}, false}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(polygonContains(l, c.p), c.inside);
    }
    // An empty polygon has no edges to cross, so it contains nothing.
    EXPECT_FALSE(polygonContains({}, {0, 0}));
}

}  // namespace
}  // namespace eng
