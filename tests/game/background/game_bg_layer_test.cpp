#include "game/background/game_bg_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "common/data_pool.h"
#include "data/game_records.h"
#include "data/ui_event_data.h"
#include "engine/app/headless.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

constexpr int kWidth = 1365, kHeight = 768;
constexpr float kW = kWidth, kH = kHeight;

class BgWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(save_.ok());
        eng::Director::get().reset();
        eng::Director::get().setFrameSize(kWidth, kHeight);
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::FileUtils::shared().setWritablePath(save_.path());
        eng::UserDefaults::reopenShared();
        eng::setLogQuiet(true);
        SetGameSeed(1234);
        RegisterGameRecords();
        gameState = gsPlaying;
        GameBgLayer::powerModeQuery = nullptr;
        GameBgLayer::ground_speed = 0;
        OrvGlobal::shared()->difficulty = 1;
    }
    void TearDown() override {
        eng::Director::get().reset();
        eng::AutoreleasePool::drain();
        eng::UserDefaults::reopenShared();
        SetGameSeed(std::nullopt);
        eng::setLogQuiet(false);
        GameBgLayer::powerModeQuery = nullptr;
        gameState = gsStart;
    }
    UIEventData* flags() {
        return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    }
    // A background for a 0-based stage choice (99: unlimited), held by the test.
    GameBgLayer* makeBg(int stage) {
        flags()->m_CurrentStage = stage;
        GameBgLayer* bg = GameBgLayer::create();
        if (bg) held_.reset(bg);
        // As at the end of a frame: from here on only the test and the scene graph hold things.
        eng::AutoreleasePool::drain();
        return bg;
    }
    static bool showsImage(eng::Sprite* s, const std::string& name) {
        eng::Texture* t = s ? s->texture() : nullptr;
        return t && t == eng::TextureCache::shared().find(name);
    }
    static std::string layerName(int scene, int c) {
        return std::string("game/scene_") + GameBgLayer::sceneName(scene) + "_bg_" + std::to_string(c) +
               ".png.webp";
    }
    static std::string objectName(int scene, int k) {
        return std::string("game/scene_") + GameBgLayer::sceneName(scene) + "_obj_" + std::to_string(k) +
               ".png.webp";
    }
    // Which scene's pictures every layer and object shows; 0 when they disagree or show none.
    static int sceneOnScreen(GameBgLayer* bg) {
        for (int scene = 1; scene <= 8; ++scene) {
            bool all = true;
            for (int c = 1; c <= 4; ++c) all = all && showsImage(bg->bgLayers[c - 1], layerName(scene, c));
            std::set<int> objects;
            for (eng::Sprite* o : bg->bgObjects)
                for (int k = 1; k <= 4; ++k)
                    if (showsImage(o, objectName(scene, k))) objects.insert(k);
            if (all && objects.size() == 4) return scene;
        }
        return 0;
    }

    ih_test::TempDir save_;
    eng::RefPtr<GameBgLayer> held_;
};

using GameBgLayerTest = BgWorld;

struct StageCase {
    int stage, sceneId, levelId;
    bool unlimited;
    const char* name;
};

TEST_F(GameBgLayerTest, StageChoiceSetsSceneLevelAndMode) {
    const StageCase cases[] = {
        {0, 1, 1, false, "haibian"},
        {1, 2, 2, false, "chengshi"},
        {2, 3, 3, false, "xueshan"},
        {3, 4, 4, false, "gongchang"},
        {4, 5, 5, false, "senlin"},
        {5, 6, 6, false, "shamo"},
        {6, 7, 7, false, "pingyuan"},
        {7, 8, 8, false, "huoshan"},
        {8, 1, 9, false, "haibian"},
        {15, 8, 16, false, "huoshan"},
        // Never chosen: the first stage rather than a scene 0 without pictures.
        {-1, 1, 1, false, "haibian"},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        OrvGlobal::shared()->isUnlimited = !c.unlimited;
        GameBgLayer* bg = makeBg(c.stage);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(OrvGlobal::shared()->sceneId, c.sceneId);
        EXPECT_EQ(OrvGlobal::shared()->levelId, c.levelId);
        EXPECT_EQ(OrvGlobal::shared()->isUnlimited, c.unlimited);
        EXPECT_EQ(bg->sceneIndex, c.sceneId);
        EXPECT_STREQ(GameBgLayer::sceneName(c.sceneId), c.name);
        EXPECT_EQ(sceneOnScreen(bg), c.sceneId);
        EXPECT_EQ(GameBgLayer::shared(), bg);
    }
}

TEST_F(GameBgLayerTest, UnlimitedModeShowsAnySceneButCountsFromTheFirst) {
    std::set<int> shown;
    for (long seed = 1; seed <= 40; ++seed) {
        SetGameSeed(seed);
        GameBgLayer* bg = makeBg(99);
        ASSERT_NE(bg, nullptr);
        EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
        EXPECT_EQ(OrvGlobal::shared()->levelId, 100);
        EXPECT_EQ(OrvGlobal::shared()->sceneId, 1);
        EXPECT_EQ(bg->sceneIndex, 1);
        int scene = sceneOnScreen(bg);
        EXPECT_EQ(scene, bg->shownScene());
        shown.insert(scene);
    }
    EXPECT_EQ(shown.count(0), 0u);
    // Forty draws over eight scenes: more than one look, or the draw is not used.
    EXPECT_GT(shown.size(), 3u);
}

TEST_F(GameBgLayerTest, SceneNameTable) {
    const char* names[] = {"haibian", "chengshi", "xueshan",  "gongchang",
                           "senlin",  "shamo",    "pingyuan", "huoshan"};
    for (int id = 1; id <= 8; ++id) EXPECT_STREQ(GameBgLayer::sceneName(id), names[id - 1]);
    EXPECT_EQ(GameBgLayer::sceneName(0), nullptr);
    EXPECT_EQ(GameBgLayer::sceneName(9), nullptr);
}

TEST_F(GameBgLayerTest, LayersStackAndAlignAndRepeatSideways) {
    GameBgLayer* bg = makeBg(2);
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->baseScale, 1.0f);
    EXPECT_FALSE(bg->getIsStop());
    EXPECT_FLOAT_EQ(bg->scrollOffset, 0);
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE("layer " + std::to_string(c));
        eng::Sprite* layer = bg->bgLayers[c - 1];
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->texture(), nullptr);
        EXPECT_EQ(layer->parent(), bg);
        EXPECT_EQ(layer->localZ(), -c);
        EXPECT_FLOAT_EQ(layer->scale(), 1.3330078f);
        // The picture itself, without the margin the layer shows beyond the screen for the shake.
        const float margin = GameBgLayer::kShakeMargin * layer->scaleY();
        float h = layer->contentSize().height * layer->scaleY() - 2 * margin;
        EXPECT_NEAR(h, layer->texture()->contentSize().height * layer->scaleY(), 1e-3);
        EXPECT_FLOAT_EQ(layer->position().x, kW / 2);
        if (c < 4)
            EXPECT_NEAR(layer->position().y - h / 2, 0, 1e-3);  // standing on the bottom edge
        else
            EXPECT_NEAR(layer->position().y + h / 2, kH, 1e-3);  // hanging from the top edge
        // One repeat covers the width exactly; the layer reaches the margin beyond either side.
        EXPECT_NEAR(layer->contentSize().width * layer->scaleX() - 2 * margin, kW, 0.5f);
        EXPECT_GE(margin, 60.0f) << "the bomb's shake would uncover the edge";
        const eng::TexParams& p = layer->texture()->params();
        EXPECT_EQ(p.wrapS, eng::Wrap::Repeat);
        EXPECT_EQ(p.wrapT, eng::Wrap::Clamp);
        EXPECT_EQ(p.filter, eng::Filter::Linear);
    }
    EXPECT_EQ(bg->childCount(), 8u);
}

TEST_F(GameBgLayerTest, SceneryObjectsTakeEverySlotOnce) {
    for (int stage : {0, 4}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        GameBgLayer* bg = makeBg(stage);
        ASSERT_NE(bg, nullptr);
        std::set<eng::Sprite*> distinct;
        for (int slot = 0; slot < 4; ++slot) {
            eng::Sprite* o = bg->bgObjects[slot];
            ASSERT_NE(o, nullptr);
            distinct.insert(o);
            EXPECT_EQ(o->parent(), bg);
            EXPECT_FLOAT_EQ(o->position().x, kW / 2 * float(slot));
            EXPECT_NEAR(o->position().y - o->contentSize().height / 2, 0, 1e-3);
            EXPECT_FLOAT_EQ(o->scale(), 1.0f);
            // The jungle's trees stand behind the middle layer; elsewhere in front of it.
            EXPECT_EQ(o->localZ(), stage == 4 ? -3 : -2);
        }
        EXPECT_EQ(distinct.size(), 4u);
    }
}

struct ScrollCase {
    float offset;
    int x[4];
};

TEST_F(GameBgLayerTest, TextureOffsetsWrapAtTheLayerWidth) {
    GameBgLayer* bg = makeBg(0);
    ASSERT_NE(bg, nullptr);
    // Offsets reached by adding whole seconds at 100 points per second.
    const ScrollCase cases[] = {
        {100, {100, 70, 40, 10}},     {1000, {1000, 700, 400, 100}},
        {1100, {76, 770, 440, 110}},                                  // the nearest layer has wrapped
        {2400, {352, 656, 960, 240}}, {12000, {736, 208, 704, 176}},  // every layer has wrapped
    };
    float done = 0;
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        bg->update((c.offset - done) / 100.0f);
        done = c.offset;
        EXPECT_FLOAT_EQ(bg->scrollOffset, c.offset);
        for (int i = 0; i < 4; ++i) {
            const eng::Rect& r = bg->bgLayers[i]->textureRect();
            const float m = GameBgLayer::kShakeMargin;
            EXPECT_EQ(int(r.origin.x + m), c.x[i]) << "layer " << i + 1;
            EXPECT_FLOAT_EQ(r.origin.y, -m);
            // The window onto the picture keeps its size, so the layer keeps covering the screen.
            EXPECT_FLOAT_EQ(r.size.width, 1024 + 2 * m);
            EXPECT_FLOAT_EQ(r.size.height, bg->bgLayers[i]->texture()->contentSize().height + 2 * m);
        }
    }
}

TEST_F(GameBgLayerTest, GroundSpeedFollowsPowerModePauseAndStop) {
    GameBgLayer* bg = makeBg(0);
    ASSERT_NE(bg, nullptr);
    const float ground = kW / 1024 * 100;  // the near layer's 100 points of picture, scaled to the screen

    bg->update(0.5f);
    EXPECT_FLOAT_EQ(bg->scrollOffset, 50);
    EXPECT_FLOAT_EQ(GameBgLayer::ground_speed, ground);

    bool power = true;
    GameBgLayer::powerModeQuery = [&power] { return power; };
    bg->update(0.5f);
    EXPECT_FLOAT_EQ(bg->scrollOffset, 250);
    EXPECT_FLOAT_EQ(GameBgLayer::ground_speed, ground * 4);

    // Paused: nothing moves and the speed keeps its last value.
    eng::Vec2 objectAt = bg->bgObjects[1]->position();
    gameState = gsPaused;
    power = false;
    bg->update(1.0f);
    EXPECT_FLOAT_EQ(bg->scrollOffset, 250);
    EXPECT_FLOAT_EQ(GameBgLayer::ground_speed, ground * 4);
    EXPECT_EQ(bg->bgObjects[1]->position(), objectAt);
    EXPECT_EQ(int(bg->bgLayers[0]->textureRect().origin.x + GameBgLayer::kShakeMargin), 250);

    // Every other state scrolls, banners and result dialogs included.
    for (int state : {gsStart, gsIntro, gsBossDown, gsPassed, gsTankDown, gsLost}) {
        gameState = state;
        float before = bg->scrollOffset;
        bg->update(0.1f);
        EXPECT_FLOAT_EQ(bg->scrollOffset, before + 10) << "state " << state;
    }
    EXPECT_FLOAT_EQ(GameBgLayer::ground_speed, ground);

    // Stopped for good: neither layers nor objects move, in any state.
    gameState = gsPlaying;
    bg->setIsStop(true);
    EXPECT_TRUE(bg->getIsStop());
    GameBgLayer::ground_speed = 12345;
    float stoppedAt = bg->scrollOffset;
    objectAt = bg->bgObjects[2]->position();
    bg->update(1.0f);
    EXPECT_FLOAT_EQ(bg->scrollOffset, stoppedAt);
    EXPECT_FLOAT_EQ(GameBgLayer::ground_speed, 12345);
    EXPECT_EQ(bg->bgObjects[2]->position(), objectAt);
}

TEST_F(GameBgLayerTest, ObjectsDriftWithTheGroundAndReturnBehindTheRightmost) {
    GameBgLayer* bg = makeBg(0);
    ASSERT_NE(bg, nullptr);
    float xs[4] = {-600, 100, 900, 1500};
    for (int i = 0; i < 4; ++i) bg->bgObjects[i]->setPosition(xs[i], 50);
    bg->updateBgObj(50);
    EXPECT_FLOAT_EQ(bg->bgObjects[0]->position().x, -650);
    EXPECT_FLOAT_EQ(bg->bgObjects[1]->position().x, 50);
    EXPECT_FLOAT_EQ(bg->bgObjects[3]->position().x, 1450);
    EXPECT_FLOAT_EQ(bg->bgObjects[3]->position().y, 50);

    // Past -W/2 it comes back half a screen to a screen behind where the rightmost stood.
    bg->updateBgObj(50);
    float back = bg->bgObjects[0]->position().x;
    EXPECT_GE(back, 1500 + kW / 2);
    EXPECT_LT(back, 1500 + kW);
    EXPECT_EQ(back, std::floor(back * 2) / 2);  // whole half-points
    EXPECT_FLOAT_EQ(bg->bgObjects[0]->position().y, 50);
    EXPECT_FLOAT_EQ(bg->bgObjects[3]->position().x, 1400);

    // With every object left of the origin the reference is 0, not the largest negative x.
    for (int i = 0; i < 4; ++i) bg->bgObjects[i]->setPosition(-100.0f * float(i + 1), 50);
    bg->updateBgObj(300);
    float back2 = bg->bgObjects[3]->position().x;  // -400 - 300 < -W/2
    EXPECT_GE(back2, kW / 2);
    EXPECT_LT(back2, kW);
}

TEST_F(GameBgLayerTest, ChangeBgSwapsEveryPictureAndDropsTheOldOnes) {
    GameBgLayer* bg = makeBg(0);
    ASSERT_NE(bg, nullptr);
    bg->update(3);
    eng::WeakPtr<eng::Sprite> oldLayer(bg->bgLayers[0]);
    eng::WeakPtr<eng::Sprite> oldObject(bg->bgObjects[0]);
    ASSERT_NE(eng::TextureCache::shared().find(layerName(1, 1)), nullptr);

    bg->changeBg(5);
    EXPECT_EQ(oldLayer.get(), nullptr);
    EXPECT_EQ(oldObject.get(), nullptr);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(eng::TextureCache::shared().find(layerName(1, c)), nullptr) << c;
        EXPECT_EQ(eng::TextureCache::shared().find(objectName(1, c)), nullptr) << c;
    }
    EXPECT_EQ(bg->sceneIndex, 5);
    EXPECT_EQ(OrvGlobal::shared()->sceneId, 5);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 1);
    EXPECT_EQ(sceneOnScreen(bg), 5);
    EXPECT_EQ(bg->childCount(), 8u);
    EXPECT_FLOAT_EQ(bg->scrollOffset, 0);
    for (eng::Sprite* o : bg->bgObjects) EXPECT_EQ(o->localZ(), -3);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(bg->bgLayers[c - 1]->localZ(), -c);
        EXPECT_EQ(bg->bgLayers[c - 1]->texture()->params().wrapS, eng::Wrap::Repeat);
    }
    // It keeps scrolling the new scene.
    bg->update(1);
    EXPECT_EQ(int(bg->bgLayers[0]->textureRect().origin.x + GameBgLayer::kShakeMargin), 100);

    // A scene that does not exist changes nothing.
    bg->changeBg(9);
    bg->changeBg(0);
    EXPECT_EQ(bg->sceneIndex, 5);
    EXPECT_EQ(OrvGlobal::shared()->sceneId, 5);
    EXPECT_EQ(sceneOnScreen(bg), 5);
}

TEST_F(GameBgLayerTest, ChangeBgInUnlimitedModeCountsTheSceneButShowsAnyLook) {
    GameBgLayer* bg = makeBg(99);
    ASSERT_NE(bg, nullptr);
    std::set<int> looks;
    for (int next = 2; next <= 17; ++next) {
        int id = (next - 1) % 8 + 1;
        int before = bg->shownScene();
        bg->changeBg(id);
        EXPECT_EQ(OrvGlobal::shared()->sceneId, id);
        EXPECT_EQ(bg->sceneIndex, id);
        int look = sceneOnScreen(bg);
        EXPECT_EQ(look, bg->shownScene());
        EXPECT_NE(look, 0);
        // The picture that was on screen is gone from the cache unless it was drawn again.
        if (look != before) {
            EXPECT_EQ(eng::TextureCache::shared().find(layerName(before, 1)), nullptr);
        }
        looks.insert(look);
    }
    EXPECT_GT(looks.size(), 2u);
}

// Unlimited mode decodes the next look's pictures while a scene plays: after a while on screen the
// cache holds them beside the current ones, and the change then shows that look from them.
TEST_F(GameBgLayerTest, UnlimitedModeHasTheNextLookReadyBeforeTheChange) {
    // Pictures an earlier test left would hide where these come from.
    eng::TextureCache::shared().clear();
    GameBgLayer* bg = makeBg(99);
    ASSERT_NE(bg, nullptr);
    // The first look is loaded as the layer is made: packed.
    for (int k = 1; k <= 4; ++k) {
        eng::Texture* t = eng::TextureCache::shared().find(objectName(bg->shownScene(), k));
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->page(), nullptr) << k;
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int before = bg->shownScene();
        const size_t cached = eng::TextureCache::shared().size();
        bg->update(1);  // not yet: the first seconds belong to the scene
        EXPECT_EQ(eng::TextureCache::shared().size(), cached);
        bg->update(1.5f);
        bg->changeBg(round % 8 + 2);
        const int look = sceneOnScreen(bg);
        ASSERT_NE(look, 0);
        // Every picture of the new look was in the cache before the change built it: none is packed
        // into a page, as pictures loaded by the change itself would be.
        for (int k = 1; k <= 4; ++k) {
            eng::Texture* t = eng::TextureCache::shared().find(objectName(look, k));
            ASSERT_NE(t, nullptr);
            if (look != before) {
                EXPECT_EQ(t->page(), nullptr) << k;
            }
        }
    }
}

TEST_F(GameBgLayerTest, SharedFollowsTheLiveBackground) {
    {
        GameBgLayer* bg = makeBg(3);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(GameBgLayer::shared(), bg);
        held_.reset();
    }
    // The old one is gone: shared() makes a fresh one instead of handing out a dead pointer.
    flags()->m_CurrentStage = 6;
    GameBgLayer* made = GameBgLayer::shared();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneIndex, 7);
    EXPECT_EQ(made->refCount(), 1);  // not autoreleased: owned by whoever asked
    EXPECT_EQ(GameBgLayer::shared(), made);
    made->release();
}

// --- driven tick by tick in a running scene ---

using GameBgLayerScenario = BgWorld;

TEST_F(GameBgLayerScenario, ScrollsOneHundredPointsASecondOnTicks) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    flags()->m_CurrentStage = 1;
    GameBgLayer* bg = GameBgLayer::create();
    ASSERT_NE(bg, nullptr);
    scene->addChild(bg, -5);
    for (int i = 0; i < 600; ++i) eng::Director::get().tick();  // first tick starts the scene
    EXPECT_NEAR(bg->scrollOffset, 1000, 100.0f / 60 * 1.01f);
    EXPECT_NEAR(GameBgLayer::ground_speed, kW / 1024 * 100, 1e-3);
    float at = bg->scrollOffset;
    gameState = gsPaused;
    for (int i = 0; i < 60; ++i) eng::Director::get().tick();
    EXPECT_FLOAT_EQ(bg->scrollOffset, at);
    gameState = gsPlaying;
    for (int i = 0; i < 60; ++i) eng::Director::get().tick();
    EXPECT_NEAR(bg->scrollOffset, at + 100, 0.01f);
}

TEST_F(GameBgLayerScenario, RecycledObjectsAlwaysReenterBehindTheOthers) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    flags()->m_CurrentStage = 6;
    GameBgLayer* bg = GameBgLayer::create();
    ASSERT_NE(bg, nullptr);
    scene->addChild(bg, -5);
    bool power = false;
    GameBgLayer::powerModeQuery = [&power] { return power; };
    int recycled = 0;
    for (int t = 0; t < 60 * 120; ++t) {
        power = (t / 600) % 2 == 1;  // alternate ten seconds normal and fast
        float before[4];
        for (int i = 0; i < 4; ++i) before[i] = bg->bgObjects[i]->position().x;
        eng::Director::get().tick();
        for (int i = 0; i < 4; ++i) {
            float x = bg->bgObjects[i]->position().x;
            if (x <= before[i]) continue;
            ++recycled;
            EXPECT_LT(before[i], -kW / 2 + GameBgLayer::ground_speed / 60 + 1e-3f);
            for (int j = 0; j < 4; ++j)
                if (j != i) {
                    EXPECT_GT(x, bg->bgObjects[j]->position().x) << "tick " << t;
                }
        }
    }
    // Two minutes at 133 to 533 points per second carry each object round several times.
    EXPECT_GT(recycled, 12);
}

// --- screenshots of every scene ---

// Pixel distance of two colours, summed over the channels.
int colourDistance(eng::Color4B a, eng::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(GameBgLayerScenario, EveryScenesLayersCoverTheScreenAndWrapSeamlessly) {
    const char* shotDir = std::getenv("IRONHAIL_SHOT_DIR");
    if (shotDir) std::filesystem::create_directories(shotDir);
    for (int scene = 1; scene <= 8; ++scene) {
        SCOPED_TRACE(std::string("scene ") + GameBgLayer::sceneName(scene));
        eng::HeadlessDriver driver(kWidth, kHeight);
        ASSERT_TRUE(driver.ok());
        eng::Scene* root = eng::Scene::create();
        eng::Director::get().runWithScene(root);
        flags()->m_CurrentStage = scene - 1;
        GameBgLayer* bg = GameBgLayer::create();
        ASSERT_NE(bg, nullptr);
        root->addChild(bg, -5);
        driver.step(1);
        ASSERT_EQ(sceneOnScreen(bg), scene);

        // Nothing of the clear colour shows through anywhere.
        driver.render();
        int uncovered = 0, samples = 0;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8, ++samples) {
                eng::Color4B c = driver.pixel(x, y);
                if (c.r == 0 && c.g == 0 && c.b == 0) ++uncovered;
            }
        EXPECT_LT(uncovered, samples / 100);

        std::string base = shotDir ? std::string(shotDir) + "/scene" + std::to_string(scene) + "_" +
                                         GameBgLayer::sceneName(scene)
                                   : "";
        if (shotDir) {
            EXPECT_TRUE(driver.savePng(base + "_0s.png"));
        }
        driver.step(60 * 5);
        driver.render();
        if (shotDir) {
            EXPECT_TRUE(driver.savePng(base + "_5s.png"));
        }
        driver.step(60 * 6);  // past the near layer's first wrap at 10.24 s
        driver.render();
        if (shotDir) {
            EXPECT_TRUE(driver.savePng(base + "_11s.png"));
        }

        // Seam check on the near layer alone (the others hidden, so its see-through parts show the same
        // black in every frame): with the picture moved on by d texture points, every screen column shows
        // what stood d scaled points further right before, the columns past the picture's end
        // continuing with its start.
        for (eng::Sprite* o : bg->bgObjects) o->setVisible(false);
        for (int i = 1; i < 4; ++i) bg->bgLayers[i]->setVisible(false);
        bg->setIsStop(true);
        eng::Sprite* ground = bg->bgLayers[0];
        // The layer's own window (one repeat plus the shake margin), moved on to x.
        const eng::Rect window = ground->textureRect();
        auto frameAt = [&](int x) {
            ground->setTextureRect({float(x) - GameBgLayer::kShakeMargin, window.origin.y, window.size.width,
                                    window.size.height});
            driver.render();
            std::vector<eng::Color4B> rows;
            for (int py = kHeight - 2; py > kHeight - 84; py -= 4)
                for (int px = 0; px < kWidth; ++px) rows.push_back(driver.pixel(px, py));
            return rows;
        };
        const int d = 300;
        std::vector<eng::Color4B> a = frameAt(0), b = frameAt(d);
        if (shotDir) {
            EXPECT_TRUE(driver.savePng(base + "_seam.png"));
        }
        const float period = 1024 * 1.3330078f;
        // Share of sampled columns of b that match a's column `shift` further right (wrapping round
        // the period): overall and among those that come from across the picture's end.
        struct Rates {
            double all, seam;
            int seamSamples;
        };
        auto compare = [&](float shift) {
            int match = 0, total = 0, across = 0, acrossMatch = 0;
            for (size_t r = 0; r < a.size() / size_t(kWidth); ++r) {
                const eng::Color4B* rowA = &a[r * size_t(kWidth)];
                const eng::Color4B* rowB = &b[r * size_t(kWidth)];
                for (int px = 8; px < kWidth - 8; ++px) {
                    int src = int(std::lround(std::fmod(float(px) + shift, period)));
                    if (src < 8 || src > kWidth - 9) continue;
                    // Only where the picture has detail: flat runs would match almost anything.
                    if (colourDistance(rowA[src - 6], rowA[src + 6]) <= 60) continue;
                    // Within a pixel either way: the scaled shift is not a whole number of pixels.
                    bool ok = std::min({colourDistance(rowB[px], rowA[src - 1]),
                                        colourDistance(rowB[px], rowA[src]),
                                        colourDistance(rowB[px], rowA[src + 1])}) <= 60;
                    ++total;
                    match += ok;
                    if (float(px) + shift >= period) {
                        ++across;
                        acrossMatch += ok;
                    }
                }
            }
            return Rates{double(match) / std::max(total, 1), double(acrossMatch) / std::max(across, 1),
                         across};
        };
        Rates right = compare(d * 1.3330078f);
        ASSERT_GT(right.seamSamples, 100);
        EXPECT_GT(right.all, 0.97);
        EXPECT_GT(right.seam, 0.92);
        // A picture that stopped at its end, or moved by the wrong amount, would not line up: an
        // offset of a few points must already match clearly worse.
        Rates wrong = compare(d * 1.3330078f + 17);
        EXPECT_LT(wrong.all, right.all - 0.05);

        root->removeAllChildren();
        eng::Director::get().reset();
    }
}

// The nuclear bomb shakes the whole play field by up to 60 points each way; at every extreme of the
// jitter the bands along the screen edges still show the scene, not the clear colour.
TEST_F(GameBgLayerScenario, TheBombsLargestShakeUncoversNoEdge) {
    constexpr float kShake = 60;
    for (int scene = 1; scene <= 8; ++scene) {
        SCOPED_TRACE(std::string("scene ") + GameBgLayer::sceneName(scene));
        eng::HeadlessDriver driver(kWidth, kHeight);
        ASSERT_TRUE(driver.ok());
        eng::Scene* root = eng::Scene::create();
        eng::Director::get().runWithScene(root);
        flags()->m_CurrentStage = scene - 1;
        eng::Node* field = eng::Node::create();
        root->addChild(field);
        GameBgLayer* bg = GameBgLayer::create();
        ASSERT_NE(bg, nullptr);
        field->addChild(bg, -5);
        driver.step(1);
        for (float dx : {-kShake, 0.0f, kShake})
            for (float dy : {-kShake, 0.0f, kShake}) {
                SCOPED_TRACE("shaken by " + std::to_string(int(dx)) + ", " + std::to_string(int(dy)));
                field->setPosition(dx, dy);
                driver.render();
                int uncovered = 0, samples = 0;
                auto sample = [&](int x, int y) {
                    eng::Color4B c = driver.pixel(x, y);
                    uncovered += c.r == 0 && c.g == 0 && c.b == 0;
                    ++samples;
                };
                for (int y = 0; y < kHeight; y += 4)
                    for (int x : {0, 1, 30, 61, kWidth - 62, kWidth - 31, kWidth - 2, kWidth - 1})
                        sample(x, y);
                for (int x = 0; x < kWidth; x += 4)
                    for (int y : {0, 1, 30, 61, kHeight - 62, kHeight - 31, kHeight - 2, kHeight - 1})
                        sample(x, y);
                EXPECT_LT(uncovered, samples / 100);
                const char* dir = std::getenv("IRONHAIL_SHOT_DIR");
                if (dir && dx < 0 && dy < 0) {
                    std::string file = std::string(dir) + "/shake_" + GameBgLayer::sceneName(scene) + ".png";
                    EXPECT_TRUE(driver.savePng(file));
                }
            }
        root->removeAllChildren();
        eng::Director::get().reset();
    }
}

}  // namespace
