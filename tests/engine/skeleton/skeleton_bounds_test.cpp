/*
 * Checks a posed figure's overall bounds and its named hit boxes against worked-out rectangles and
 * points. The fixture loads one figure for each test and poses it by resetting, applying an
 * animation and updating the world transforms. Box tests then call updateBoxes before they query
 * boxAt, because posing alone does not refresh the stored boxes. Expected numbers are in the
 * figure's own space.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

class SkeletonBounds : public test::SkeletonAssetsTest {
  protected:
    void SetUp() override {
        test::SkeletonAssetsTest::SetUp();
        data = loadFigure();
        ASSERT_NE(data, nullptr);
        skeleton = std::make_unique<Skeleton>(data);
    }
    // Resets first because applyAnimation leaves unkeyed values alone, so an earlier pose would
    // leak into this one. Hit boxes are not refreshed here; a test that needs them calls
    // updateBoxes afterwards.
    void pose(const char* name, float t) {
        skeleton->setToSetupPose();
        applyAnimation(*data, *data->findAnimation(name), t, false, skeleton->bonePoses(),
                       skeleton->slotAttachments());
        skeleton->updateWorldTransform();
    }
    void expectRect(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.minX(), want.minX(), 1e-3f);
        EXPECT_NEAR(got.minY(), want.minY(), 1e-3f);
        EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
        EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
    }

    SkeletonDataPtr data;
    std::unique_ptr<Skeleton> skeleton;
};

struct Probe {
    Vec2 p;
    const char* box;
};

TEST_F(SkeletonBounds, WholeBoxFollowsThePoseAndSkipsHiddenPictures) {
    // Body 90..110 x 50..90, arm 100..130 x 85..95, gun picture 140..150 x 80..90.
    expectRect(skeleton->bounds(), {90, 50, 60, 45});
    pose("walk", 0.5f);  // body moved 10 right, arm and gun turned upright
    // The upright arm covers 105..115 x 90..120 and the gun 110..120 x 130..140. With the body at
    // 100..120 x 50..90 the union is 20 wide and 90 high.
    expectRect(skeleton->bounds(), {100, 50, 20, 90});
    pose("shot", 0.3f);  // gun hidden
    expectRect(skeleton->bounds(), {90, 50, 40, 45});
    for (int s = 0; s < int(data->slots.size()); ++s) skeleton->slotAttachments()[size_t(s)] = nullptr;
    expectRect(skeleton->bounds(), {0, 0, 0, 0});
}

TEST_F(SkeletonBounds, NamesTheFirstBoxHoldingThePoint) {
    skeleton->updateBoxes();
    ASSERT_EQ(skeleton->boxes().size(), 2u);
    EXPECT_EQ(skeleton->boxes()[0].name, "body_box");
    for (Probe c :
         {Probe{{100, 60}, "body_box"}, Probe{{120, 90}, "gun_box"}, Probe{{128, 94}, "gun_box"},
          Probe{{105, 88}, "body_box"},  // in both: the earlier slot wins
          Probe{{95, 92}, ""}, Probe{{132, 90}, ""}, Probe{{200, 200}, ""}, Probe{{-100, 60}, ""}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(skeleton->boxAt(c.p), c.box);
    }
}

TEST_F(SkeletonBounds, BoxesTurnWithTheirBone) {
    pose("walk", 0.5f);  // the arm stands up from (110, 90): its box spans 105..115 x 90..120
    skeleton->updateBoxes();
    for (Probe c : {Probe{{110, 110}, "gun_box"}, Probe{{106, 119}, "gun_box"}, Probe{{125, 90}, ""},
                    Probe{{125, 92}, ""}, Probe{{118, 60}, "body_box"}, Probe{{95, 60}, ""}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(skeleton->boxAt(c.p), c.box);
    }
    pose("walk", 0.25f);  // half way: turned 45 degrees
    skeleton->updateBoxes();
    // The arm starts at (105, 90), so this point lies 20 along its axis. The point on the next
    // line is also 20 away but about 14 off that axis, outside the box's half width of 5.
    EXPECT_EQ(skeleton->boxAt({105 + 20 * 0.7071f, 90 + 20 * 0.7071f}), "gun_box");
    EXPECT_EQ(skeleton->boxAt({105 + 20, 90}), "");
}

TEST_F(SkeletonBounds, BoxesStayWhereTheLastUpdatePutThem) {
    skeleton->updateBoxes();
    pose("walk", 0.5f);
    EXPECT_EQ(skeleton->boxAt({125, 90}), "gun_box");
    skeleton->updateBoxes();
    EXPECT_EQ(skeleton->boxAt({125, 90}), "");
}

TEST_F(SkeletonBounds, HiddenBoxesDoNotCount) {
    // An empty name clears the slot, and the next updateBoxes then leaves its box out of the list.
    ASSERT_TRUE(skeleton->setAttachment("gun_hit", ""));
    skeleton->updateBoxes();
    EXPECT_EQ(skeleton->boxes().size(), 1u);
    EXPECT_EQ(skeleton->boxAt({120, 90}), "");
    EXPECT_EQ(skeleton->boxAt({100, 60}), "body_box");
}

}  // namespace
}  // namespace eng
