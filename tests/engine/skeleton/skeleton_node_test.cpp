/*
 * Runs skeleton nodes inside a live scene and checks creation, ticking, actions and the pixels
 * they draw. Most tests build a World, add a node and advance it by ticks of a sixtieth of a
 * second, then read the track time or a bone position. The drawing test uses a headless driver
 * instead, because it has to render a frame and read colours back. A node's animation moves only
 * while the node is in the running scene and the director is not paused.
 */
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/app/headless.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_node.h"
#include "tests/engine/scene/test_support.h"
#include "tests/engine/skeleton/skeleton_test_support.h"

namespace eng {
namespace {

// An action that never finishes by itself, so it goes on counting until the node stops it. It
// writes through a pointer to the caller's counter, which must outlive the action.
class Forever : public Action {
  public:
    explicit Forever(int* steps) : steps_(steps) {}
    void step(float) override { ++*steps_; }
    bool isDone() const override { return false; }

  private:
    int* steps_;
};

using SkeletonNodeScenario = test::SkeletonAssetsTest;

// Gives the x in the figure's own space; the node's position in the scene plays no part.
float bodyX(SkeletonNode* n) {
    return n->skeleton().boneWorldPosition(n->skeleton().data().findBone("body")).x;
}

TEST_F(SkeletonNodeScenario, CreatesFromFilesOrGivesNull) {
    test::World world;
    SkeletonNode* node = SkeletonNode::create("figure.json", "figure.atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(AssetErrors::count(), 0);
    test::LogCapture logs;
    EXPECT_EQ(SkeletonNode::create("absent.json", "figure.atlas"), nullptr);
    EXPECT_EQ(SkeletonNode::create("figure.json", "absent.atlas"), nullptr);
    EXPECT_EQ(AssetErrors::count(), 2);
    EXPECT_EQ(SkeletonNode::createWithData(nullptr), nullptr);
    EXPECT_EQ(logs.countContaining("absent.json"), 1);
}

TEST_F(SkeletonNodeScenario, SetupPoseAndBoundsAtCreation) {
    test::World world;
    SkeletonNode* node = SkeletonNode::create("figure.json", "figure.atlas");
    ASSERT_NE(node, nullptr);
    node->setPosition(700, 40);  // bounds and boxes stay in the node's own space
    world.scene->addChild(node, 50);
    node->setToSetupPose();
    node->advance(0);
    Rect box = node->boundingBox();
    // The gun's right edge is at 150 when the figure is loaded at scale 1, so this also pins the
    // default of the scale argument left out above.
    EXPECT_NEAR(box.maxX(), 150, 1e-3f);
    EXPECT_NEAR(box.minY(), 50, 1e-3f);
    node->updateBoxes();
    EXPECT_EQ(node->boxAt({100, 60}), "body_box");
    // This is the body point (100, 60) shifted by the node's position (700, 40). It must miss, or
    // the query would be working in scene space.
    EXPECT_EQ(node->boxAt({800, 100}), "");
    EXPECT_FLOAT_EQ(node->animationDuration("breath"), 2);
}

TEST_F(SkeletonNodeScenario, AdvancesOnTicksAndHoldsWhileThePauseLasts) {
    test::World world;
    SkeletonNode* node = SkeletonNode::create("figure.json", "figure.atlas");
    ASSERT_NE(node, nullptr);
    world.scene->addChild(node);
    ASSERT_TRUE(node->setAnimation("walk", true));
    world.ticks(30);
    EXPECT_NEAR(node->state().currentTime(), 0.5f, 1e-4f);
    // The walk carries the body from 100 to 120 in one second, so 30 ticks put it at 110.
    EXPECT_NEAR(bodyX(node), 110, 1e-2f);
    Director::get().pause();
    world.ticks(30);
    EXPECT_NEAR(node->state().currentTime(), 0.5f, 1e-4f);
    Director::get().resume();
    world.ticks(15);
    // Paused ticks are not made up later. Had they counted, the track would stand at 1.25 s and
    // the looped walk would show the body at 105, not 115.
    EXPECT_NEAR(node->state().currentTime(), 0.75f, 1e-4f);
    EXPECT_NEAR(bodyX(node), 115, 1e-2f);
}

TEST_F(SkeletonNodeScenario, OnlyARunningNodeAdvancesAndItKeepsDoingSoWhenAddedAgain) {
    test::World world;
    // Holds a reference of its own because the node spends part of the test outside the scene,
    // where no parent keeps it alive.
    RefPtr<SkeletonNode> node(SkeletonNode::create("figure.json", "figure.atlas"));
    ASSERT_TRUE(node);
    node->setAnimation("walk", true);
    world.ticks(10);
    EXPECT_FLOAT_EQ(node->state().currentTime(), 0);
    world.scene->addChild(node.get());
    world.ticks(6);
    EXPECT_NEAR(node->state().currentTime(), 0.1f, 1e-4f);
    node->removeFromParent(true);  // cleanup drops its update
    world.ticks(6);
    EXPECT_NEAR(node->state().currentTime(), 0.1f, 1e-4f);
    // Adding the node again must schedule its update anew, since the cleanup removed it. Time goes
    // on from 0.1 and does not start over.
    world.scene->addChild(node.get());
    world.ticks(6);
    EXPECT_NEAR(node->state().currentTime(), 0.2f, 1e-4f);
}

TEST_F(SkeletonNodeScenario, RunsCountsAndStopsActionsLikeAnyNode) {
    test::World world;
    SkeletonNode* node = SkeletonNode::create("figure.json", "figure.atlas");
    ASSERT_NE(node, nullptr);
    world.scene->addChild(node);
    int steps = 0;
    auto* action = new Forever(&steps);
    node->runAction(action);
    // Gives up the reference held since construction. The node keeps its own, which is why the
    // action still steps in the ticks that follow.
    action->release();
    world.ticks(3);
    EXPECT_EQ(node->runningActionCount(), 1);
    EXPECT_EQ(steps, 3);
    node->stopAllActions();
    node->clearTracks();
    EXPECT_EQ(node->runningActionCount(), 0);
    world.ticks(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(SkeletonNodeScenario, PosedFigureDrawsWhereItsBonesAre) {
    HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);

    SkeletonNode* walker = SkeletonNode::create("figure.json", "figure.atlas");
    ASSERT_NE(walker, nullptr);
    walker->setPosition(300, 200);
    scene->addChild(walker);
    walker->setAnimation("walk", false);
    driver.step(30);  // half way: body 10 right, arm and gun turned upright

    // Turned a quarter clockwise by the engine's rotation, in its setup pose.
    SkeletonNode* turned = SkeletonNode::create("figure.json", "figure.atlas");
    ASSERT_NE(turned, nullptr);
    turned->setPosition(800, 300);
    turned->setRotation(90);
    scene->addChild(turned);
    // This step also moves the walker one tick past half way, to about 0.517 s, where its arm
    // stands at 87 degrees and its body at about 110.3. The probes lie far enough inside each
    // picture, or outside it, for that not to matter.
    driver.step(1);
    driver.render();

    const Color4B black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    struct Probe {
        const char* what;
        Vec2 at;
        Color4B want;
    };
    const Probe probes[] = {
        {"body", {300 + 110, 200 + 60}, red},
        {"arm, near half", {300 + 110, 200 + 97}, green},  // the picture was packed turned in the atlas
        {"arm, far half", {300 + 110, 200 + 113}, blue},
        {"gun, tinted by its slot", {300 + 115, 200 + 135}, yellow},
        {"gun's stripped margin", {300 + 105, 200 + 135}, black},
        {"where the arm stood at setup", {300 + 125, 200 + 90}, black},
        // Node point (x, y) lands at (800 + y, 300 - x).
        {"turned body", {800 + 70, 300 - 100}, red},
        {"turned arm, near half", {800 + 92, 300 - 107}, green},
        {"turned arm, far half", {800 + 90, 300 - 122}, blue},
        {"not mirrored", {800 - 70, 300 + 100}, black},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(driver.pixelAtPoint(p.at), p.want);
    }

    // The node's colour tints every picture; its opacity fades them all.
    walker->setColor({255, 128, 255});
    driver.render();
    Color4B arm = driver.pixelAtPoint({410, 297});
    EXPECT_EQ(arm.r, 0);
    EXPECT_NEAR(arm.g, 128, 2);
    EXPECT_EQ(driver.pixelAtPoint({410, 260}), red);
    Color4B gun = driver.pixelAtPoint({415, 335});
    // The gun's slot is yellow, so its green passes through both tints: full from the slot, then
    // 128 from the node. Its red is untouched by either.
    EXPECT_EQ(gun.r, 255);
    EXPECT_NEAR(gun.g, 128, 2);
    walker->setColor({255, 255, 255});
    walker->setOpacity(128);
    driver.render();
    // Half-opaque red over the black background leaves about 128, with some room for rounding in
    // the blend.
    EXPECT_NEAR(driver.pixelAtPoint({410, 260}).r, 128, 3);
    EXPECT_EQ(driver.pixelAtPoint({870, 200}), red);  // the other figure keeps its own opacity
    walker->setOpacity(0);
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({410, 260}), black);
}

}  // namespace
}  // namespace eng
