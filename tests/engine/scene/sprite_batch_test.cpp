#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// What the batches hand SDL must not depend on the history of the scene: a scene edited frame after
// frame (transforms kept between frames, the renderer's batch mapping kept from quad to quad) submits
// the very arrays of the same scene built fresh in its final state and drawn one quad per batch, the
// batches then joined.
struct Look {
    int frame = 0;  // index into the frames
    Vec2 position;
    float rotation = 0;
    float sx = 1, sy = 1;
    bool flipX = false;
    Blend blend = Blend::Alpha;
    uint8_t opacity = 255;
    int parent = -1;  // index of an earlier sprite, or the scene
};

// Ends the batch after itself: every quad goes through the renderer's first-quad path.
class LoneSprite : public Sprite {
  public:
    void draw(Renderer& r, const Affine& world) override {
        Sprite::draw(r, world);
        r.flush();
    }
};

// Consecutive batches of one texture and blend as one.
std::vector<Renderer::Submission> joined(const std::vector<Renderer::Submission>& parts) {
    std::vector<Renderer::Submission> out;
    for (const Renderer::Submission& p : parts) {
        if (out.empty() || out.back().texture.get() != p.texture.get() || out.back().blend != p.blend) {
            out.push_back(p);
            continue;
        }
        Renderer::Submission& b = out.back();
        const int base = int(b.colors.size());
        b.xy.insert(b.xy.end(), p.xy.begin(), p.xy.end());
        b.uv.insert(b.uv.end(), p.uv.begin(), p.uv.end());
        b.colors.insert(b.colors.end(), p.colors.begin(), p.colors.end());
        for (int i : p.indices) b.indices.push_back(base + i);
    }
    return out;
}

class SpriteBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        std::vector<uint8_t> px(128 * 128 * 4, 180);
        sheets_[0].reset(Texture::createFromRGBA(128, 128, px.data()));
        sheets_[1].reset(Texture::createFromRGBA(64, 64, px.data()));
        for (int i = 0; i < 8; ++i) {
            Texture* t = sheets_[i % 2].get();
            frames_.emplace_back(SpriteFrame::create(t, {float(i % 4) * 16, float(i / 4) * 20, 14, 18},
                                                     i % 3 == 0, {1, -2}, {16, 22}));
        }
    }
    void TearDown() override {
        frames_.clear();
        for (auto& s : sheets_) s.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        AutoreleasePool::drain();
    }

    void apply(Sprite* s, const Look& l) {
        s->setFrame(frames_[size_t(l.frame)].get());
        s->setPosition(l.position);
        s->setRotation(l.rotation);
        s->setScale(l.sx, l.sy);
        s->setFlippedX(l.flipX);
        s->setBlend(l.blend);
        s->setOpacity(l.opacity);
    }
    std::vector<Sprite*> build(Scene* scene, const std::vector<Look>& looks, bool lone = false) {
        std::vector<Sprite*> out;
        for (const Look& l : looks) {
            Sprite* s = lone ? new LoneSprite() : new Sprite();
            s->init();
            s->autorelease();
            apply(s, l);
            (l.parent < 0 ? static_cast<Node*>(scene) : out[size_t(l.parent)])->addChild(s);
            out.push_back(s);
        }
        return out;
    }
    static std::vector<Renderer::Submission> frame(Renderer& r, Scene* scene, bool clip) {
        r.setClipping(clip);
        r.setCapturing(true);
        r.beginFrame(1.0f, 48.0f);
        scene->visit(r, Affine::identity());
        r.flush();
        std::vector<Renderer::Submission> out = r.captured();
        r.setCapturing(false);
        return out;
    }
    static std::string firstDifference(const std::vector<Renderer::Submission>& a,
                                       const std::vector<Renderer::Submission>& b) {
        if (a.size() != b.size())
            return "batches " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
        auto same = [](const auto& x, const auto& y) {
            return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0;
        };
        for (size_t i = 0; i < a.size(); ++i) {
            const std::string at = "batch " + std::to_string(i) + ": ";
            if (a[i].texture.get() != b[i].texture.get() || a[i].blend != b[i].blend)
                return at + "texture or blend";
            if (!same(a[i].xy, b[i].xy)) return at + "positions";
            if (!same(a[i].uv, b[i].uv)) return at + "texture coordinates";
            if (!same(a[i].colors, b[i].colors)) return at + "colours";
            if (!same(a[i].indices, b[i].indices)) return at + "indices";
        }
        return "";
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    RefPtr<Texture> sheets_[2];
    std::vector<RefPtr<SpriteFrame>> frames_;
};

TEST_F(SpriteBatchTest, AnEditedSceneSubmitsTheArraysOfTheSameSceneBuiltFresh) {
    test::World world;
    // Runs of one sheet, then the other, then back; turned frames; a child under a turned parent.
    const std::vector<Look> first = {
        {0, {10, 10}},
        {2, {20, 12}, 30},
        {4, {30, 14}, 0, 1.5f, 0.5f},
        {1, {40, 30}, 200, 1, 1, true},
        {3, {15, 35}, -45, 0.8f, 0.8f, false, Blend::Additive},
        {6, {50, 20}, 10, 1, 1, false, Blend::Alpha, 128},
        {5, {4, 6}, 90, 1, 1, false, Blend::Alpha, 255, 3},
        {7, {58, 40}, 725},
    };
    struct Edit {
        const char* what;
        void (*change)(std::vector<Look>&);
    };
    const Edit edits[] = {
        {"only scales (the turn stays)", [](std::vector<Look>& l) { l[1].sx = 2, l[3].sy = 0.25f; }},
        {"only moves",
         [](std::vector<Look>& l) {
             l[2].position = {33.5f, 9}, l[6].position = {-3, 2};
         }},
        {"turns, one back to upright", [](std::vector<Look>& l) { l[1].rotation = 31, l[7].rotation = 0; }},
        {"a turn to -0 and a scale", [](std::vector<Look>& l) { l[0].rotation = -0.0f, l[0].sx = 3; }},
        {"frames swap sheets", [](std::vector<Look>& l) { l[0].frame = 1, l[1].frame = 3, l[5].frame = 0; }},
        {"blends and flips", [](std::vector<Look>& l) { l[2].blend = Blend::Additive, l[4].flipX = true; }},
        {"a parent turns",
         [](std::vector<Look>& l) {
             l[3].rotation = 17, l[3].position = {41, 29};
         }},
    };
    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "cut to the view" : "whole quads");
        RefPtr<Scene> edited(Scene::create());
        std::vector<Sprite*> sprites = build(edited.get(), first);
        Renderer kept(sdl_);
        frame(kept, edited.get(), clip);
        std::vector<Look> looks = first;
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.what);
            e.change(looks);
            for (size_t i = 0; i < sprites.size(); ++i) apply(sprites[i], looks[i]);
            const auto got = frame(kept, edited.get(), clip);
            RefPtr<Scene> fresh(Scene::create());
            build(fresh.get(), looks, true);
            Renderer once(sdl_);
            const auto want = joined(frame(once, fresh.get(), clip));
            EXPECT_GE(want.size(), 3u);
            EXPECT_EQ(firstDifference(got, want), "");
        }
    }
}

// A sprite's quad goes straight into the batch where nothing needs cutting, splitting or filling, and
// through the general path otherwise: both ways must hand SDL the very same arrays. The scene mixes
// turned, flipped, mirrored and scaled frames from two sheets and a shared page, colours, opacities
// and blends over several z orders and a nested sprite, with quads partly and wholly outside the view,
// a large one of one colour (a fill for the software renderer) and a repeating one.
TEST_F(SpriteBatchTest, DirectQuadsSubmitTheArraysOfTheGeneralPath) {
    test::World world;
    std::vector<uint8_t> ramp(32 * 32 * 4);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i * 7 + i / 64);
    RefPtr<Texture> small[2] = {RefPtr<Texture>(Texture::createFromRGBA(32, 32, ramp.data())),
                                RefPtr<Texture>(Texture::createFromRGBA(16, 16, ramp.data()))};
    TexturePages pages;
    ASSERT_TRUE(pages.pack(small[0].get(), "pics"));
    ASSERT_TRUE(pages.pack(small[1].get(), "pics"));
    const std::vector<uint8_t> grey(4 * 4 * 4, 90);
    RefPtr<Texture> flat(Texture::createFromRGBA(4, 4, grey.data()));
    RefPtr<Texture> tiles(Texture::createFromRGBA(16, 16, ramp.data()));
    tiles->setParams({Filter::Linear, Wrap::Repeat, Wrap::Repeat});

    RefPtr<Scene> scene(Scene::create());
    std::vector<Sprite*> all;
    const float turns[] = {0, 90, 33.5f, -170, 725};
    for (int i = 0; i < 48; ++i) {
        Sprite* s = i % 6 == 5 ? Sprite::createWithTexture(small[i % 12 == 5 ? 0 : 1].get())
                               : Sprite::createWithFrame(frames_[size_t(i) % frames_.size()].get());
        s->setPosition(float(i % 8) * 9 - 4, float(i / 8) * 9 - 3);
        s->setRotation(turns[i % 5]);
        s->setScale(1 + 0.1f * float(i % 4), i % 7 == 3 ? -1.0f : 0.9f);
        s->setFlippedX(i % 5 == 1);
        s->setFlippedY(i % 9 == 2);
        s->setColor({uint8_t(255 - i * 3), uint8_t(i * 5), 200});
        s->setOpacity(uint8_t(255 - i * 4));
        s->setBlend(i % 11 == 4 ? Blend::Additive : Blend::Alpha);
        (i % 10 == 9 ? static_cast<Node*>(all[size_t(i - 3)]) : scene.get())->addChild(s, i % 4 - 1);
        all.push_back(s);
    }
    Sprite* away = Sprite::createWithFrame(frames_[1].get());
    away->setPosition(200, 20);
    scene->addChild(away, 2);
    Sprite* wash = Sprite::createWithTexture(flat.get());
    wash->setScale(40);
    wash->setPosition(32, 24);
    wash->setOpacity(60);
    scene->addChild(wash, 3);
    Sprite* floor = Sprite::createWithTexture(tiles.get());
    floor->setTextureRect({-8, 0, 40, 16});
    floor->setPosition(20, 10);
    scene->addChild(floor, -2);

    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "cut to the view" : "whole quads");
        Renderer direct(sdl_), general(sdl_);
        general.setDirectQuads(false);
        const auto want = frame(general, scene.get(), clip);
        const auto got = frame(direct, scene.get(), clip);
        EXPECT_GE(want.size(), 6u);
        EXPECT_EQ(firstDifference(got, want), "");
        EXPECT_EQ(direct.quadsThisFrame(), general.quadsThisFrame());
        EXPECT_EQ(direct.verticesThisFrame(), general.verticesThisFrame());
        EXPECT_EQ(direct.drawCallsThisFrame(), general.drawCallsThisFrame());
        EXPECT_EQ(direct.droppedQuadsThisFrame(), general.droppedQuadsThisFrame());
        EXPECT_EQ(direct.clippedQuadsThisFrame(), general.clippedQuadsThisFrame());
        EXPECT_EQ(general.directQuadsThisFrame(), 0);
        // The direct way takes the quads wholly in view (all but a few when nothing is cut); the flat,
        // repeating and outlying ones go the general way.
        EXPECT_GT(direct.directQuadsThisFrame(), clip ? 10 : 40);
        EXPECT_LE(direct.directQuadsThisFrame(), direct.quadsThisFrame() - 2);
    }
}

}  // namespace
}  // namespace eng
