/*
 * Plays frame animations on sprites and reads back, tick by tick, which frame is showing. The
 * frames come from makeFrames(), and shownIndex() turns what a sprite shows back into an index, so
 * a whole run can be compared as a list of numbers. The tests cover frame timing at 60 ticks a
 * second, stopping and looping, reversed and cloned players, frame names that are missing, and a
 * target that is no sprite.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Distinct one-colour frames, so a test can tell which one a sprite shows.
std::vector<RefPtr<SpriteFrame>> makeFrames(int n) {
    std::vector<RefPtr<SpriteFrame>> out;
    for (int i = 0; i < n; ++i) {
        // 4 x 4 pixels of 4 bytes each, all set to 40 * i. Up to seven frames stay distinct
        // without passing 255 (6 * 40 = 240).
        std::vector<uint8_t> px(4 * 4 * 4, static_cast<uint8_t>(40 * i));
        out.emplace_back(SpriteFrame::createWhole(Texture::createFromRGBA(4, 4, px.data())));
    }
    return out;
}

// Gives the index of the first frame the sprite shows, or -1 if it shows none of them.
int shownIndex(const Sprite* s, const std::vector<RefPtr<SpriteFrame>>& frames) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (s->showsFrame(frames[i].get())) return int(i);
    return -1;
}

TEST(FrameAnimation, PlaysFramesWithRepeatsAndKeepsTheLastOne) {
    test::World w;
    auto f = makeFrames(3);
    // 1, 2, 3, 3, 2, 1 at 0.1 s (6 ticks) per frame; the repeated 3 must stay up for two slots.
    FrameAnimation* anim = FrameAnimation::create(
        {f[0].get(), f[1].get(), f[2].get(), f[2].get(), f[1].get(), f[0].get()}, 0.1f);
    EXPECT_FLOAT_EQ(anim->duration(), 0.6f);
    Sprite* s = Sprite::create();
    w.scene->addChild(s);
    s->runAction(PlayAnimation::create(anim));
    std::vector<int> seen;
    for (int i = 0; i < 36; ++i) {
        w.ticks(1);
        seen.push_back(shownIndex(s, f));
    }
    // Six entries for each slot, then moved one to the left, because seen[i] is read after tick i
    // + 1. The first frame is therefore seen for five ticks (1 to 5), and the second from tick 6
    // on.
    std::vector<int> expected;
    for (int slot : {0, 1, 2, 2, 1, 0})
        for (int k = 0; k < 6; ++k) expected.push_back(slot);
    // Slot k shows from tick 6k on (the tick its time is reached), the first frame from tick 1.
    expected.erase(expected.begin());
    // Makes up for the entry removed at the front: in tick 36 the animation is over and its last
    // frame stays up.
    expected.push_back(0);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s->runningActionCount(), 0);
    w.ticks(10);
    EXPECT_EQ(shownIndex(s, f), 0);
    // The sprite was created without a frame and has taken its size from the ones played.
    EXPECT_EQ(s->contentSize(), (Size{4, 4}));
}

TEST(FrameAnimation, StopKeepsTheCurrentFrameAndForeverLoops) {
    test::World w;
    auto f = makeFrames(4);
    FrameAnimation* anim = FrameAnimation::create({f[0].get(), f[1].get(), f[2].get(), f[3].get()}, 0.05f);
    // Starts on a frame other than the one it is stopped on, so putting the old frame back would
    // be noticed.
    Sprite* once = Sprite::createWithFrame(f[3].get());
    Sprite* loop = Sprite::create();
    w.scene->addChild(once);
    w.scene->addChild(loop);
    once->runAction(PlayAnimation::create(anim));
    // Both players use the same animation object, so each has to keep its own place in it.
    loop->runAction(RepeatForever::create(PlayAnimation::create(anim)));
    w.ticks(7);  // 0.1167 s: third frame
    EXPECT_EQ(shownIndex(once, f), 2);
    once->stopAllActions();
    w.ticks(20);
    EXPECT_EQ(shownIndex(once, f), 2);  // nothing restored

    std::vector<int> seen;
    // One loop is 4 * 0.05 s = 12 ticks, so 24 ticks are two whole loops wherever the count
    // begins. Equal counts for the first and last frame show that the restart cuts neither of them
    // short.
    for (int i = 0; i < 24; ++i) {
        w.ticks(1);
        seen.push_back(shownIndex(loop, f));
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), std::count(seen.begin(), seen.end(), 3));
    EXPECT_GE(std::count(seen.begin(), seen.end(), 0), 4);
    EXPECT_EQ(loop->runningActionCount(), 1);
}

TEST(FrameAnimation, ReverseAndCloneShareTheFrames) {
    auto f = makeFrames(3);
    RefPtr<PlayAnimation> play(
        PlayAnimation::create(FrameAnimation::create({f[0].get(), f[1].get(), f[2].get()}, 0.2f)));
    RefPtr<PlayAnimation> back(play->reverse());
    // The reversed player has its own list in the opposite order, but the frames in it are the
    // same objects.
    ASSERT_EQ(back->animation()->frames().size(), 3u);
    EXPECT_EQ(back->animation()->frames()[0].get(), f[2].get());
    EXPECT_EQ(back->animation()->frames()[2].get(), f[0].get());
    EXPECT_FLOAT_EQ(back->duration(), 0.6f);
    RefPtr<PlayAnimation> copy(play->clone());
    // A clone shares the whole animation, not just its frames.
    EXPECT_EQ(copy->animation(), play->animation());
}

class FrameAnimationNames : public test::RenderAssetsTest {};

TEST_F(FrameAnimationNames, MissingNamesAreCountedAndLeftOut) {
    auto f = makeFrames(2);
    SpriteFrameCache::shared().addFrame("blast1.png", f[0].get());
    SpriteFrameCache::shared().addFrame("blast2.png", f[1].get());
    test::LogCapture logs;
    FrameAnimation* anim = FrameAnimation::createFromNames({"blast1.png", "blast9.png", "blast2.png"}, 0.1f);
    ASSERT_NE(anim, nullptr);
    // The missing name leaves no gap: the list closes up and "blast2.png" moves to index 1.
    ASSERT_EQ(anim->frames().size(), 2u);
    EXPECT_EQ(anim->frames()[1].get(), f[1].get());
    EXPECT_EQ(AssetErrors::count(), 1);
    EXPECT_EQ(logs.countContaining("blast9.png"), 1);
}

TEST(FrameAnimation, OnANodeThatIsNotASpriteItOnlyTakesItsTime) {
    test::World w;
    test::LogCapture logs;
    auto f = makeFrames(2);
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(PlayAnimation::create(FrameAnimation::create({f[0].get(), f[1].get()}, 0.1f)));
    // Two frames of 0.1 s are 12 ticks. The action keeps its length even with nothing to show, so
    // whatever follows it in a sequence would not come early.
    w.ticks(11);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    // Reported once for the run, not on each tick.
    EXPECT_EQ(logs.countContaining("not a sprite"), 1);
}

}  // namespace
}  // namespace eng
