/*
 * Checks the grid node and the wave action that bends it, first by numbers and then by pixels. The
 * number tests put a node in a throwaway world, start a grid directly or through the action, and
 * read vertex depths and projections between ticks. The scenario draws a banner under a grid on a
 * headless driver and compares the same sample points before, during and after the wave. The flat
 * shot has to be taken before the action starts, since both later shots are judged against it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/action/actions.h"
#include "engine/app/headless.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/wave_grid.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// A banner picture: horizontal bands of colour, so any displacement changes what a pixel shows.
Texture* bannerPicture(int w, int h) {
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            // The blocks are 20 by 20 and alternate both ways: at y 5, x 5 is bright and x 25
            // dark, while x 25, y 25 is bright again. Blue also climbs with x, so a sideways shift
            // shows too.
            bool stripe = (x / 20 + y / 20) % 2 == 0;
            p[0] = stripe ? 255 : 30;
            p[1] = stripe ? 200 : 30;
            p[2] = uint8_t(x * 255 / w);
            p[3] = 255;
        }
    return Texture::createFromRGBA(w, h, px.data());
}

TEST(WaveGrid, FlatGridProjectsOntoItselfAndDepthPushesOutward) {
    test::World w;
    GridNode* g = GridNode::create();
    w.scene->addChild(g);
    g->startGrid(15, 10);
    Size screen = Director::get().visibleSize();
    EXPECT_EQ(g->vertexFlatPosition(15, 10), (Vec2{screen.width, screen.height}));
    for (auto [i, j] : {std::pair{0, 0}, {7, 5}, {15, 10}, {3, 9}}) {
        Vec2 flat = g->vertexFlatPosition(i, j);
        EXPECT_NEAR(g->projectedVertex(i, j).x, flat.x, 1e-3f);
        EXPECT_NEAR(g->projectedVertex(i, j).y, flat.y, 1e-3f);
    }
    Vec2 centre{screen.width / 2, screen.height / 2};
    g->setVertexDepth(0, 0, 40);
    // Comparing distances from the centre keeps the check independent of where the corner lies.
    EXPECT_GT(g->projectedVertex(0, 0).distance(centre), g->vertexFlatPosition(0, 0).distance(centre) + 20);
    g->setVertexDepth(0, 0, -40);
    EXPECT_LT(g->projectedVertex(0, 0).distance(centre), g->vertexFlatPosition(0, 0).distance(centre) - 20);
    g->setVertexDepth(99, 99, 10);  // out of the grid: ignored
    EXPECT_EQ(g->vertexDepth(99, 99), 0.0f);
}

TEST(WaveGrid, WaveRunsForItsDurationThenTheGridGoes) {
    test::World w;
    GridNode* g = GridNode::create();
    w.scene->addChild(g);
    g->runAction(WaveGrid::create(1.0f, 15, 10, 5, 40));
    w.ticks(1);
    // Fatal, because the depth loops below mean nothing without a grid.
    ASSERT_TRUE(g->hasGrid());
    EXPECT_EQ(g->gridColumns(), 15);
    EXPECT_EQ(g->gridRows(), 10);
    float biggest = 0;
    std::vector<float> before;
    // The bounds are inclusive: 15 by 10 cells have 16 by 11, or 176, vertices.
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 15; ++i) {
            biggest = std::max(biggest, std::abs(g->vertexDepth(i, j)));
            before.push_back(g->vertexDepth(i, j));
        }
    EXPECT_GT(biggest, 30.0f);
    EXPECT_LE(biggest, 40.0f);
    w.ticks(3);  // the wave travels
    int moved = 0;
    // k follows the row by row order in which the depths were pushed, so each vertex meets its own
    // earlier value.
    for (int j = 0, k = 0; j <= 10; ++j)
        for (int i = 0; i <= 15; ++i, ++k)
            moved += std::abs(g->vertexDepth(i, j) - before[size_t(k)]) > 1 ? 1 : 0;
    EXPECT_GT(moved, 100);
    // 1, 3 and 56 ticks make 60, the whole second given to the action.
    w.ticks(56);
    EXPECT_FALSE(g->hasGrid());
    EXPECT_EQ(g->runningActionCount(), 0);
}

TEST(WaveGrid, OnAPlainNodeItOnlyTakesItsTime) {
    test::World w;
    test::LogCapture logs;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(WaveGrid::create(0.5f, 15, 10, 5, 40));
    w.ticks(30);
    EXPECT_EQ(n->runningActionCount(), 0);
    // Exactly one message for the whole run, not one per tick.
    EXPECT_EQ(logs.countContaining("GridNode"), 1);
    // A grid of zero columns is refused at creation.
    EXPECT_EQ(WaveGrid::create(1, 0, 10, 5, 40), nullptr);
}

// One colour per sample point, in the order of the samples, so two shots compare index by index.
struct Shot {
    std::vector<Color4B> pixels;
};

TEST(WaveGridScenario, BannerMidWaveDiffersFromFlatAndStaysOnScreen) {
    HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    Director::get().reset();
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    Size screen = Director::get().visibleSize();
    GridNode* grid = GridNode::create();
    grid->setPosition(screen.width / 2, screen.height / 2 + 60);
    Sprite* banner = Sprite::createWithTexture(bannerPicture(600, 150));
    grid->addChild(banner);
    scene->addChild(grid, 100);

    // Samples over the banner and a margin around it.
    std::vector<Vec2> samples;
    // The banner reaches 300 points sideways and 75 up and down from its centre, so the margin is
    // 60 and 45 points.
    for (float y = screen.height / 2 + 60 - 120; y <= screen.height / 2 + 60 + 120; y += 6)
        for (float x = screen.width / 2 - 360; x <= screen.width / 2 + 360; x += 6) samples.push_back({x, y});
    auto shoot = [&] {
        driver.render();
        Shot s;
        for (Vec2 p : samples) s.pixels.push_back(driver.pixelAtPoint(p));
        return s;
    };
    Shot flat = shoot();
    grid->runAction(WaveGrid::create(4.0f, 15, 10, 5, 40));
    driver.step(75);  // a quarter in: mid-wave
    Shot wavy = shoot();
    int differ = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Color4B &a = flat.pixels[i], &b = wavy.pixels[i];
        // The three channel differences are summed: a bright block turning dark gives 225 + 170 =
        // 395 before blue, while small shading changes stay under 60.
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
    }
    EXPECT_GT(differ, int(samples.size() / 10));

    // The banner is still there, near its place: coloured pixels within 60 points of its rectangle only.
    Rect near{screen.width / 2 - 300 - 60, screen.height / 2 + 60 - 75 - 60, 720, 270};
    int inside = 0, outside = 0;
    for (float y = 4; y < screen.height; y += 8)
        for (float x = 4; x < screen.width; x += 8) {
            Color4B c = driver.pixelAtPoint({x, y});
            // The banner's dark blocks have red and green at 30, so they count as lit too.
            bool lit = c.r > 20 || c.g > 20 || c.b > 20;
            if (!lit) continue;
            (near.contains({x, y}) ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 600);
    EXPECT_EQ(outside, 0);
    // Every vertex under the banner is projected onto the screen.
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 15; ++i) {
            Vec2 flatAt = grid->vertexFlatPosition(i, j);
            if (!near.contains(flatAt)) continue;
            Vec2 p = grid->projectedVertex(i, j);
            EXPECT_TRUE(Rect(0, 0, screen.width, screen.height).contains(p)) << i << "," << j;
        }

    // 75 and 165 steps make 240, which is 4 s at 60 steps a second.
    driver.step(165);  // past 4 s: flat again
    EXPECT_FALSE(grid->hasGrid());
    Shot after = shoot();
    // Equality is exact here, and the fatal form stops at the first wrong pixel instead of
    // reporting thousands.
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(after.pixels[i], flat.pixels[i]) << i;
}

}  // namespace
}  // namespace eng
