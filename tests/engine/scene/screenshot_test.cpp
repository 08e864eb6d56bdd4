/*
 * Renders sprites with a HeadlessDriver and reads single pixels back to see where they landed and
 * which part of a picture they show. The textures are built in memory from plain colours, so the
 * red and green channels tell one half of a picture from the other. Each test makes its own
 * driver, gives a scene to the Director and renders after changing a sprite, before it reads
 * again.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "engine/app/headless.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace eng {
namespace {

// Fills four bytes a pixel in the order r, g, b, a; 100 x 50 takes 20000 bytes. The product is
// computed in int, so it has to fit there.
Texture* solid(int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture::createFromRGBA(w, h, px.data());
}

TEST(HeadlessScenario, ScreenshotShowsSpritesWhereTheyStand) {
    HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);

    Sprite* red = Sprite::createWithTexture(solid(100, 50, {255, 0, 0, 255}));
    red->setAnchor({0, 0});
    red->setPosition(100, 100);  // bottom-left origin
    scene->addChild(red);
    Sprite* blue = Sprite::createWithTexture(solid(40, 40, {0, 0, 255, 255}));
    blue->setPosition(150, 125);
    blue->setRotation(45);
    scene->addChild(blue, 1);
    Sprite* under = Sprite::createWithTexture(solid(20, 20, {0, 255, 0, 255}));
    under->setPosition(50, 25);
    red->addChild(under, -1);  // hidden below its parent

    driver.step(1);
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({110, 110}), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(driver.pixelAtPoint({150, 125}), (Color4B{0, 0, 255, 255}));
    // The square's half diagonal is 20 * 1.414, about 28.3, so 27 above the centre is still blue.
    // Unturned it would end at 20, and the red sprite's top edge is at 150, below this point.
    EXPECT_EQ(driver.pixelAtPoint({150, 100 + 25 + 27}), (Color4B{0, 0, 255, 255}));  // rotated corner reach
    // Inside an unturned square, which reaches 20 each way, but outside the diamond, where the two
    // distances may add up to about 28.3 and here make 38.
    EXPECT_EQ(driver.pixelAtPoint({150 + 19, 125 + 19}), (Color4B{255, 0, 0, 255}));  // outside the diamond
    EXPECT_EQ(driver.pixelAtPoint({105, 95}).r, 0);                                   // below the sprite
    // Window row 0 is the top: a point near the bottom lands near the last row.
    EXPECT_EQ(driver.pixel(110, 768 - 110), (Color4B{255, 0, 0, 255}));

    red->setOpacity(0);
    driver.render();
    // With the sprite fully transparent the background shows, which is opaque black.
    EXPECT_EQ(driver.pixelAtPoint({110, 110}), (Color4B{0, 0, 0, 255}));

    std::string path = std::string(IRONHAIL_BINARY_DIR) + "/headless_screenshot_test.png";
    ASSERT_TRUE(driver.savePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    // A null surface ends the test here, before back->w would read through it. The file then stays
    // on disk, since it is removed last.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1365);
    EXPECT_EQ(back->h, 768);
    SDL_FreeSurface(back);
    std::remove(path.c_str());
}

TEST(HeadlessScenario, FlipAndTrimmedFramePlacement) {
    HeadlessDriver driver(1365, 768);
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    // Left half red, right half green.
    std::vector<uint8_t> px(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[size_t((y * 64 + x) * 4)];
            p[0] = x < 32 ? 255 : 0;
            p[1] = x < 32 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    Texture* tex = Texture::createFromRGBA(64, 32, px.data());
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(300, 300);
    scene->addChild(s);
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({280, 300}).r, 255);
    // The sprite spans x 268..332, so x 280 is 12 from its left edge, in the red half. Mirrored,
    // the same spot shows column 52 or so, in the green half.
    s->setFlippedX(true);
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({280, 300}).g, 255);

    // A 20 x 10 picture trimmed out of a 60 x 40 source, its centre 10 right and 5 up of the source's.
    SpriteFrame* f = SpriteFrame::create(tex, {0, 0, 20, 10}, false, {10, 5}, {60, 40});
    Sprite* t = Sprite::createWithFrame(f);
    t->setAnchor({0, 0});
    t->setPosition(600, 400);
    scene->addChild(t);
    // The size is that of the untrimmed source, so the anchor refers to it too. The picture starts
    // (60 - 20) / 2 + 10 = 30 from the left and (40 - 10) / 2 + 5 = 20 from the bottom.
    EXPECT_EQ(t->contentSize(), (Size{60, 40}));
    driver.render();
    // Picture spans x 600+30..600+50, y 400+20..400+30.
    EXPECT_EQ(driver.pixelAtPoint({640, 425}).r, 255);
    // This point and the next lie within the 60 x 40 source but in its trimmed margin, where
    // nothing is drawn.
    EXPECT_EQ(driver.pixelAtPoint({620, 425}).r, 0);
    EXPECT_EQ(driver.pixelAtPoint({640, 415}).r, 0);
}

TEST(HeadlessScenario, RotatedFramesDrawUprightMirroredOrNot) {
    HeadlessDriver driver(1365, 768);
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    // A 32 x 64 page: top half red, bottom half green. The frame is a 64 x 32 picture stored turned a
    // quarter clockwise, so its left half is the page's top (red) and its right half the bottom (green).
    std::vector<uint8_t> px(32 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[size_t((y * 32 + x) * 4)];
            p[0] = y < 32 ? 255 : 0;
            p[1] = y < 32 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    Texture* page = Texture::createFromRGBA(32, 64, px.data());
    // The rectangle gives the upright size, 64 x 32, although on the page the turned picture
    // covers 32 x 64.
    SpriteFrame* f = SpriteFrame::create(page, {0, 0, 64, 32}, true, {0, 0}, {64, 32});
    struct Case {
        bool flipX;
        float scaleX;
        bool redOnLeft;
    };
    // The flip and a negative scale each mirror the picture, so both together cancel out and red
    // is on the left again.
    for (Case c : {Case{false, 1, true}, Case{true, 1, false}, Case{false, -1, false}, Case{true, -1, true}}) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flipX << " scaleX " << c.scaleX);
        Sprite* s = Sprite::createWithFrame(f);
        s->setPosition(400, 300);
        s->setFlippedX(c.flipX);
        s->setScale(c.scaleX * 2, 2);
        scene->addChild(s);
        driver.render();
        // Doubled, the picture is 128 x 64 around (400, 300) and spans x 336..464, so 360 and 440
        // lie well inside its left and right halves.
        Color4B left = driver.pixelAtPoint({400 - 40, 300 + 10});
        Color4B right = driver.pixelAtPoint({400 + 40, 300 - 10});
        EXPECT_EQ(left.r, c.redOnLeft ? 255 : 0);
        EXPECT_EQ(left.g, c.redOnLeft ? 0 : 255);
        EXPECT_EQ(right.r, c.redOnLeft ? 0 : 255);
        EXPECT_EQ(right.g, c.redOnLeft ? 255 : 0);
        // The next case draws at the same place, so this sprite must be gone before it renders.
        s->removeFromParent();
    }
}

}  // namespace
}  // namespace eng
