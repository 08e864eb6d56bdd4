// The city giant's skeleton, generated into a fresh folder and loaded by the engine's skeleton runtime:
// five animations, a figure standing on its origin facing left, and hit boxes that follow every pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/headless.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/storage/temp_dir.h"
#include "tools/assetgen/boss_family.h"

namespace assetgen {
namespace {

// Both paths are relative to the asset root. They serve to write the files into the temporary
// folder and to load them back, so the two cannot drift apart.
const char* kJson = "game/boss_pingyuan_animation.json";
const char* kAtlas = "game/boss_pingyuan_animation.atlas";

// Parent folders are created first because a stream does not make them. The stream's state is the
// result, so a file that could not be opened gives false.
bool writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

// Each test starts with its own folder holding the json, the atlas and the page at density 1, and
// with the engine's asset root pointing there. The root, the texture cache and the error count are
// shared by the whole process, so SetUp remembers the old root and TearDown puts everything back.
class CityGiantScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(writeFile(dir_.file(kJson), boss::cityGiantJson()));
        ASSERT_TRUE(writeFile(dir_.file(kAtlas), boss::cityGiantAtlas(1)));
        Picture page = boss::cityGiantPage();
        Canvas c(page.w, page.h, 1);
        page.draw(c);
        ASSERT_TRUE(savePng(c.finish(), dir_.file(page.name)));
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        useRoot(dir_.path());
    }
    // The running scene is dropped before the textures and pooled objects it may use. Errors
    // counted here must not show up in the next test's count.
    void TearDown() override {
        eng::Director::get().reset();
        eng::TextureCache::shared().clear();
        eng::AutoreleasePool::drain();
        eng::AssetErrors::reset();
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
    }
    // Also needed when the root stays the same: a page rewritten under its old name could
    // otherwise be served from the texture cache. The error count restarts so that later checks
    // cover only what is loaded from now on.
    void useRoot(const std::string& root) {
        eng::FileUtils::shared().setAssetRoot(root);
        eng::TextureCache::shared().clear();
        eng::AutoreleasePool::drain();
        eng::AssetErrors::reset();
    }
    // A giant posed at `t` seconds into `anim` (from its setup pose), boxes placed.
    eng::SkeletonNode* posed(const std::string& anim, float t) {
        eng::SkeletonNode* n = eng::SkeletonNode::create(kJson, kAtlas, 1);
        if (!n) return nullptr;
        n->setToSetupPose();
        // An empty name leaves the figure in its setup pose.
        if (!anim.empty()) n->setAnimation(anim, false);
        n->advance(0);
        n->advance(t);
        // Boxes have to be placed after the last step in time, or the hit tests would look at an
        // earlier pose than the bones show.
        n->updateBoxes();
        return n;
    }
    // The position is relative to the node's origin and leaves out where the node stands; callers
    // that moved the node add its position themselves.
    eng::Vec2 boneAt(eng::SkeletonNode* n, const char* bone) {
        return n->skeleton().boneWorldPosition(n->skeleton().data().findBone(bone));
    }
    float boneTurn(eng::SkeletonNode* n, const char* bone) {
        return n->skeleton().boneWorldRotation(n->skeleton().data().findBone(bone));
    }

    ih_test::TempDir dir_;
    std::string savedRoot_;
};

TEST_F(CityGiantScenario, LoadsWithTheFiveAnimationsTheBossPlays) {
    eng::SkeletonNode* n = eng::SkeletonNode::create(kJson, kAtlas, 1);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(eng::AssetErrors::count(), 0);
    struct Want {
        const char* anim;
        float duration;
    };
    // Walks cover 200 points in 1.9 s; the shot and the jump fit the 0.4 s and 1.4 s their states last.
    for (Want w : {Want{"walk", 1.9f}, Want{"walk_back", 1.9f}, Want{"breath", 2.0f}, Want{"jump", 1.4f},
                   Want{"shot", 0.4f}})
        EXPECT_NEAR(n->animationDuration(w.anim), w.duration, 1e-4f) << w.anim;
    EXPECT_TRUE(n->setMix("walk", "breath", 0.3f));
    EXPECT_TRUE(n->setMix("jump", "walk_back", 0.3f));
}

TEST_F(CityGiantScenario, StandsOnItsOriginFacingLeftWithTheMuzzleWhereTheShotLeaves) {
    eng::SkeletonNode* n = posed("", 0);
    ASSERT_NE(n, nullptr);
    eng::Rect box = n->boundingBox();
    EXPECT_NEAR(box.minY(), 0, 12) << "the feet stand on the origin";
    EXPECT_GE(box.size.height, 500) << "missiles aim 400 above the origin, at the giant";
    EXPECT_LT(box.minX(), 0);
    EXPECT_GT(box.maxX(), 0);
    // The middle of the box may be off the origin by 15% of its width: a box from -260 to 200 has
    // its middle at -30, and 69 is allowed.
    EXPECT_LE(std::abs(box.minX() + box.maxX()) / 2, 0.15f * box.size.width) << "roughly centred";
    eng::Vec2 muzzle = boneAt(n, "muzzle");
    EXPECT_NEAR(muzzle.x, -230, 1);
    EXPECT_NEAR(muzzle.y, 260, 1);
    EXPECT_LT(muzzle.x, boneAt(n, "torso").x) << "the gun points left";
    // Just behind the muzzle, which is at x = -230; the next probe is 70 points in front of it.
    EXPECT_EQ(n->boxAt({-220, 262}), "gun_box");
    EXPECT_EQ(n->boxAt({-300, 262}), "") << "nothing in front of the muzzle";
}

// A high-density asset folder holds a page twice the size; the figure must come out the same in points.
TEST_F(CityGiantScenario, DoubleDensityPageGivesTheSameFigure) {
    eng::SkeletonNode* single = posed("jump", 0.5f);
    ASSERT_NE(single, nullptr);
    // Kept as a copy of the numbers, because useRoot drains the pool and the first node must not
    // be used after that.
    eng::Rect one = single->boundingBox();
    // The atlas and the page have to change together, since the atlas describes where the parts
    // lie on the page. The json stays as it is.
    ASSERT_TRUE(writeFile(dir_.file(kAtlas), boss::cityGiantAtlas(2)));
    Picture page = boss::cityGiantPage();
    Canvas c(page.w, page.h, 2);
    page.draw(c);
    ASSERT_TRUE(savePng(c.finish(), dir_.file(page.name)));
    useRoot(dir_.path());
    eng::SkeletonNode* twice = posed("jump", 0.5f);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(eng::AssetErrors::count(), 0);
    eng::Rect two = twice->boundingBox();
    EXPECT_NEAR(two.minX(), one.minX(), 0.01f);
    EXPECT_NEAR(two.minY(), one.minY(), 0.01f);
    EXPECT_NEAR(two.size.width, one.size.width, 0.01f);
    EXPECT_NEAR(two.size.height, one.size.height, 0.01f);
    EXPECT_EQ(twice->boxAt(boneAt(twice, "muzzle") + eng::Vec2{30, 0}), "gun_box");
}

// Every animation at its start, thirds and end: the gun box sits on the barrel behind the muzzle, the body
// box on the chest, a plain box on the hips, and the feet stay near the ground except in the jump.
TEST_F(CityGiantScenario, HitBoxesFollowEveryAnimation) {
    struct Probe {
        const char* anim;
        float t;
    };
    std::vector<Probe> probes;
    for (const char* anim : {"walk", "walk_back", "breath", "shot", "jump"}) {
        // The names are compared as std::string; comparing the char pointers would compare
        // addresses, not text.
        float d = anim == std::string("jump") ? 1.4f : (anim == std::string("shot") ? 0.4f : 1.9f);
        for (float f : {0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f}) probes.push_back({anim, d * f});
    }
    // Extra moments between the thirds: the shot while its flash shows, and the jump around its
    // rise, height and landing.
    probes.push_back({"shot", 0.1f});
    probes.push_back({"jump", 0.2f});
    probes.push_back({"jump", 0.5f});
    probes.push_back({"jump", 0.85f});
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.anim) + " at " + std::to_string(p.t));
        eng::SkeletonNode* n = posed(p.anim, p.t);
        ASSERT_NE(n, nullptr);
        eng::Vec2 muzzle = boneAt(n, "muzzle"), grip = boneAt(n, "gun");
        // A unit vector from the muzzle back to the grip, so the probes at 40 and 150 points stay
        // on the barrel however it is tilted. For a level gun pointing left it is (1, 0), and the
        // first probe lies 40 points right of the muzzle.
        eng::Vec2 along = (grip - muzzle) / std::hypot(grip.x - muzzle.x, grip.y - muzzle.y);
        EXPECT_EQ(n->boxAt(muzzle + along * 40), "gun_box");
        EXPECT_EQ(n->boxAt(muzzle + along * 150), "gun_box");
        float a = boneTurn(n, "torso") * float(M_PI) / 180;
        // This is the torso's own "up" after turning by a: (0, 1) at 0 degrees and (-1, 0) at 90.
        // The probe thus leans with the body and stays 100 points along it.
        eng::Vec2 chest = boneAt(n, "torso") + eng::Vec2{-std::sin(a), std::cos(a)} * 100;
        EXPECT_EQ(n->boxAt(chest), "body_box");
        std::string hips = n->boxAt(boneAt(n, "hip") + eng::Vec2{0, -40});
        // The hip box's name is left open; it only has to exist and be neither of the two named
        // boxes.
        EXPECT_FALSE(hips.empty());
        EXPECT_NE(hips, "gun_box");
        EXPECT_NE(hips, "body_box");
        float lift = boneAt(n, "root").y;
        // The muzzle is compared with its setup place (-230, 260) raised by the root's lift: at a
        // lift of 120 it must be within 90 points of (-230, 380).
        EXPECT_LT(std::hypot(muzzle.x + 230, muzzle.y - 260 - lift), 90)
            << "the shot would leave off the gun";
        eng::Rect box = n->boundingBox();
        // A lift up to 20 still counts as standing. Above that the lowest point must rise too:
        // with a lift of 120 it has to be higher than 100.
        if (lift > 20)
            EXPECT_GT(box.minY(), lift - 20) << "airborne, the feet leave the ground with it";
        else
            EXPECT_NEAR(box.minY(), 0, 30) << "feet through the ground or floating";
    }
    eng::SkeletonNode* top = posed("jump", 0.5f);
    ASSERT_NE(top, nullptr);
    EXPECT_GT(boneAt(top, "root").y, 100) << "the jump must clear the ground visibly";
}

TEST_F(CityGiantScenario, TheShotShowsItsMuzzleFlashOnlyAsTheBallLeaves) {
    int slot = -1;
    for (float t : {0.05f, 0.15f, 0.3f}) {
        eng::SkeletonNode* n = posed("shot", t);
        ASSERT_NE(n, nullptr);
        slot = n->skeleton().data().findSlot("muzzle_flash");
        // A missing slot gives a negative index, which must not reach the attachment lookup.
        ASSERT_GE(slot, 0);
        // An empty slot has no attachment. Of the three times only 0.15 falls inside the window,
        // so the flash must be absent, present and absent again.
        EXPECT_EQ(n->skeleton().attachment(slot) != nullptr, t > 0.1f && t < 0.2f) << t;
    }
}

// Three poses over the city, drawn by the engine from the built asset folder (so the page, atlas and json
// the game ships are the ones drawn); the picture goes to IRONHAIL_BOSS_PREVIEW_DIR when that is set.
TEST_F(CityGiantScenario, ThreePosesDrawOverTheCityScene) {
    useRoot(IRONHAIL_TEST_ASSETS);
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    // 1365 / 1024, which stretches a layer 1024 points wide to the full screen width.
    const float k = 1.3330078f;
    for (int layer = 4; layer >= 1; --layer) {
        eng::Sprite* s = eng::Sprite::create("game/scene_chengshi_bg_" + std::to_string(layer) + ".png.webp");
        ASSERT_NE(s, nullptr);
        // The sky hangs from the top left corner and the other layers stand on the bottom left
        // one. The negative z order puts layer 4 furthest back.
        s->setAnchor(layer == 4 ? eng::Vec2{0, 1} : eng::Vec2{0, 0});
        s->setPosition(0, layer == 4 ? 768 : 0);
        s->setScale(k);
        scene->addChild(s, -layer);
    }
    struct Pose {
        const char* anim;
        float t;
        float x;
    };
    const Pose poses[] = {{"breath", 0.5f, 250}, {"shot", 0.1f, 700}, {"jump", 0.5f, 1150}};
    std::vector<eng::SkeletonNode*> giants;
    for (const Pose& p : poses) {
        eng::SkeletonNode* n = eng::SkeletonNode::create(kJson, kAtlas, 1);
        ASSERT_NE(n, nullptr);
        n->setPosition(p.x, 30);
        scene->addChild(n, 50);
        n->setAnimation(p.anim, false);
        n->advance(0);
        n->advance(p.t);
        giants.push_back(n);
    }
    EXPECT_EQ(eng::AssetErrors::count(), 0);
    driver.render();
    std::vector<eng::Color4B> withGiants;
    for (size_t i = 0; i < giants.size(); ++i) {
        // The giants stand apart from the origin, so the node's position is added to the bone's.
        eng::Vec2 chest = giants[i]->position() + boneAt(giants[i], "torso") + eng::Vec2{-22, 110};
        withGiants.push_back(driver.pixelAtPoint(chest));
    }
    if (const char* dir = std::getenv("IRONHAIL_BOSS_PREVIEW_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.savePng(std::string(dir) + "/boss_chengshi.png"));
    }
    // The same scene is drawn again without the giants. A pixel that stays the same belongs to the
    // city, so that giant was never visible there. The preview is saved before this, while they
    // still show.
    for (eng::SkeletonNode* n : giants) n->setVisible(false);
    driver.render();
    for (size_t i = 0; i < giants.size(); ++i) {
        eng::Vec2 chest = giants[i]->position() + boneAt(giants[i], "torso") + eng::Vec2{-22, 110};
        EXPECT_NE(driver.pixelAtPoint(chest), withGiants[i]) << "giant " << i << " does not show";
    }
}

}  // namespace
}  // namespace assetgen
