/*
 * Checks that both QalSprite creators hand back plain engine sprites, from an image file or a
 * registered frame, and that a missing name still gives a sprite, of zero size, and adds one asset
 * error.
 */
#include "ui/kit/qal_sprite.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/ui/kit/widget_test_support.h"

namespace {

TEST(QalSpriteTest, CreatorsGiveEngineSpritesFromFilesAndFrames) {
    widgets_test::WidgetAssets assets;
    eng::SpriteFrame* frame = widgets_test::addSolidFrame("qs_frame.png", 12, 7);

    eng::Sprite* fromFile = QalSprite::create("button.png");
    ASSERT_NE(fromFile, nullptr);
    // Dereferencing makes typeid compare the dynamic type, so a subclass of eng::Sprite would fail
    // here.
    EXPECT_EQ(typeid(*fromFile), typeid(eng::Sprite));
    EXPECT_EQ(fromFile->contentSize(), (eng::Size{40, 20}));
    EXPECT_EQ(fromFile->anchor(), (eng::Vec2{0.5f, 0.5f}));

    eng::Sprite* fromFrame = QalSprite::createWithSpriteFrameName("qs_frame.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(fromFrame->showsFrame(frame));
    EXPECT_EQ(fromFrame->contentSize(), (eng::Size{12, 7}));
    EXPECT_EQ(eng::AssetErrors::count(), 0);

    widgets_test::LogLines logs;
    EXPECT_EQ(QalSprite::create("absent.png")->contentSize(), (eng::Size{0, 0}));
    EXPECT_EQ(QalSprite::createWithSpriteFrameName("absent_frame.png")->contentSize(), (eng::Size{0, 0}));
    EXPECT_EQ(eng::AssetErrors::count(), 2);
}

}  // namespace
