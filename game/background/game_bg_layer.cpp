/*
 * Draws the scrolling scenery of a battle: repeating picture layers that move at different speeds,
 * with a row of objects between them. init() turns the chosen stage into a scene and publishes it
 * in OrvGlobal, showScene() builds the sprites, and update() moves them and sets ground_speed.
 * Unlimited mode picks its looks at random, one ahead, so that their pictures can be loaded before
 * changeBg() needs them. The layer registers itself as the current world's background and takes
 * itself out again when destroyed.
 */
#include "game/background/game_bg_layer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "game/core/world.h"

namespace {

// The scheduler runs at normal speed for the whole game; the scroll speed is written against it.
constexpr float kTimeScale = 1.0f;
constexpr float kBaseSpeed = 100.0f;
constexpr float kPowerModeFactor = 4.0f;
constexpr int kJungleScene = 5;

std::string layerImage(const char* scene, int layer) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "game/scene_%s_bg_%d.png.webp", scene, layer);
    return buf;
}

std::string objectImage(const char* scene, int object) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "game/scene_%s_obj_%d.png.webp", scene, object);
    return buf;
}

// The part of a layer's picture on screen with the picture moved on by x: one repeat plus the shake
// margin all round.
eng::Rect windowAt(const eng::Sprite* layer, int x) {
    constexpr float m = GameBgLayer::kShakeMargin;
    eng::Size picture = layer->texture() ? layer->texture()->contentSize() : layer->contentSize();
    return {float(x) - m, -m, float(GameBgLayer::kWrapWidth) + 2 * m, picture.height + 2 * m};
}

}  // namespace

const char* const GameBgLayer::sceneNames[kSceneCount] = {"haibian", "chengshi", "xueshan",  "gongchang",
                                                          "senlin",  "shamo",    "pingyuan", "huoshan"};
float GameBgLayer::ground_speed = 0;
std::function<bool()> GameBgLayer::powerModeQuery;

// Scene ids start at 1. Null marks an id out of range, and callers rely on it: 0, for no next look
// or no shown scene, ends up here too.
const char* GameBgLayer::sceneName(int sceneId) {
    if (sceneId < 1 || sceneId > kSceneCount) return nullptr;
    return sceneNames[sceneId - 1];
}

GameBgLayer* GameBgLayer::create() {
    return eng::createWith<GameBgLayer>();
}

GameBgLayer* GameBgLayer::shared() {
    GameWorld* w = GameWorld::current();
    if (!w->background) {
        auto* layer = new GameBgLayer();
        // init() stores the layer in w->background as its last step, so the return below finds it
        // there.
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
    }
    return w->background;
}

GameBgLayer::~GameBgLayer() {
    // Its world may be gone already, or not be the current one.
    for (GameWorld* w : GameWorld::all())
        if (w->background == this) w->background = nullptr;
}

bool GameBgLayer::init() {
    if (!Layer::init()) return false;
    SeedRandom48FromClock();
    eng::Director& director = eng::Director::get();
    size = director.visibleSize();
    origin = director.visibleOrigin();
    baseScale = 1.0f;

    auto* flags = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    if (!flags) {
        eng::log("GameBgLayer: no UIEventData record");
        return false;
    }
    int stage = flags->m_CurrentStage;
    // A stage that was never chosen plays the first one rather than a scene 0 that does not exist.
    if (stage < 0) stage = 0;
    // Stage 10 gives scene 10 % 8 + 1 = 3 and level 11; stage 99 gives unlimited mode with scene 1
    // and level 100.
    bool unlimited = stage >= 99;
    sceneIndex = unlimited ? 1 : stage % kSceneCount + 1;

    OrvGlobal* global = OrvGlobal::shared();
    global->isUnlimited = unlimited;
    global->sceneId = sceneIndex;
    global->levelId = unlimited ? 100 : stage + 1;

    // Comes after the OrvGlobal fields are set, because showScene() reads levelId to tell
    // unlimited mode.
    showScene(sceneIndex);
    scheduleUpdate();
    GameWorld::current()->background = this;
    return true;
}

void GameBgLayer::showScene(int sceneId) {
    int shown = sceneId;
    // Unlimited mode keeps counting scenes but shows any of them.
    const bool unlimited = OrvGlobal::shared()->levelId > 98;
    // Uses the look drawn last time, whose pictures may be loaded already; the first scene has
    // none and draws its own.
    if (unlimited) shown = nextLook ? nextLook : int(VisualRandom::draw() % kSceneCount) + 1;
    createBg(shown);
    initBgObj(shown);
    shownFor = 0;
    // Drawn now, a whole scene ahead, to give preloadNextLook() time. Outside unlimited mode 0
    // switches the preloading off.
    nextLook = unlimited ? int(VisualRandom::draw() % kSceneCount) + 1 : 0;
    nextLookStarted = false;
}

void GameBgLayer::preloadNextLook(float dt) {
    // Scene changes are minutes apart; the first seconds of a scene are left to its own start.
    constexpr float kWaitBeforeLoading = 2;
    const char* name = sceneName(nextLook);
    if (!name) return;
    if (nextLookStarted) {
        // Once started, later frames only collect what has been decoded; start() runs once per
        // look.
        if (prefetch) prefetch->collect(false);
        return;
    }
    shownFor += dt;
    if (shownFor < kWaitBeforeLoading) return;
    nextLookStarted = true;
    std::vector<std::string> names;
    // These must be the same names createBg() and initBgObj() ask for, or the loaded pictures go
    // unused.
    for (int c = 1; c <= kLayerCount; ++c) names.push_back(layerImage(name, c));
    for (int k = 1; k <= kObjectCount; ++k) names.push_back(objectImage(name, k));
    if (!prefetch) prefetch = std::make_unique<eng::ImagePrefetch>();
    prefetch->start(names);
}

void GameBgLayer::createBg(int sceneId) {
    const char* name = sceneName(sceneId);
    if (!name) {
        eng::log("GameBgLayer: no scene %d", sceneId);
        return;
    }
    shownSceneId = sceneId;
    // Each new look starts at the left edge of its pictures.
    scrollOffset = 0;
    float s = baseScale * kLayerScale;
    for (int c = 1; c <= kLayerCount; ++c) {
        eng::Sprite* layer = eng::Sprite::create(layerImage(name, c));
        layer->setScale(s);
        // Measured before the window is set, from the picture without the shake margin.
        float halfHeight = layer->contentSize().height * s * 0.5f;
        layer->setTextureRect(windowAt(layer, 0));
        // The farthest layer hangs from the top of the screen, the others stand on the bottom.
        float y = c == kLayerCount ? origin.y + size.height - halfHeight : origin.y + halfHeight;
        layer->setPosition(size.width / 2 + origin.x, y);
        if (eng::Texture* texture = layer->texture()) {
            eng::TexParams params;
            params.filter = eng::Filter::Linear;
            // Repeating sideways lets the window run past the picture's right edge and show its
            // start again, so the scroll has no seam. Clamping keeps the top row from showing at
            // the bottom in the shake margin.
            params.wrapS = eng::Wrap::Repeat;
            params.wrapT = eng::Wrap::Clamp;
            texture->setParams(params);
        }
        // Layer 1 is the nearest, so higher numbers get a lower z and are drawn behind it.
        addChild(layer, -c);
        bgLayers[c - 1] = layer;
    }
}

void GameBgLayer::initBgObj(int sceneId) {
    const char* name = sceneName(sceneId);
    if (!name) {
        eng::log("GameBgLayer: no scene %d", sceneId);
        return;
    }
    bool taken[kObjectCount] = {};
    for (int k = 1; k <= kObjectCount; ++k) {
        // Draws again until a slot is free. One always is, since each object takes exactly one of
        // kObjectCount slots.
        int slot = int(VisualRandom::draw() % kObjectCount);
        while (taken[slot]) slot = int(VisualRandom::draw() % kObjectCount);
        taken[slot] = true;
        eng::Sprite* object = eng::Sprite::create(objectImage(name, k));
        object->setScale(baseScale);
        // Slots lie half a screen apart: 0 at the left edge, 1 in the middle, 2 at the right edge.
        object->setPosition(size.width / 2 * float(slot) + origin.x,
                            origin.y + object->contentSize().height * baseScale * 0.5f);
        // The jungle's trees stand behind its middle layer.
        addChild(object, sceneId == kJungleScene ? -3 : -2);
        bgObjects[slot] = object;
    }
}

void GameBgLayer::update(float dt) {
    // Stands before the pause check, so loading goes on while the game is paused.
    preloadNextLook(dt);
    if (gameState == gsPaused || isStop) return;
    float v = kTimeScale * kBaseSpeed;
    if (powerModeQuery && powerModeQuery()) v *= kPowerModeFactor;
    // Not wrapped here, only per layer below: if the offset itself fell from kWrapWidth to 0, the
    // layer at 0.7 would jump back by 0.7 of a picture.
    scrollOffset += v * dt;
    for (int i = 0; i < kLayerCount; ++i) {
        eng::Sprite* layer = bgLayers[i];
        if (!layer) continue;
        // Farther layers move slower: 1.0, 0.7, 0.4 and 0.1 of the nearest.
        int x = int(scrollOffset * (1 - 0.3 * i)) % kWrapWidth;
        layer->setTextureRect(windowAt(layer, x));
    }
    // Turns picture pixels per second into screen units: one repeat of kWrapWidth fills the
    // visible width. On a screen half as wide as the repeat, 100 becomes 50, and 200 in power
    // mode.
    ground_speed = size.width / float(kWrapWidth) * v;
    updateBgObj(ground_speed * dt);
}

// Takes the rightmost position before anything moves. On a screen 800 wide an object is sent back
// once its x is below -400; with the rightmost at 900 it returns at 900 + 400 plus a gap of 0 to
// 399.
void GameBgLayer::updateBgObj(float dx) {
    float rightmost = 0;
    for (eng::Sprite* object : bgObjects)
        if (object && object->position().x > rightmost) rightmost = object->position().x;
    int width = int(size.width);
    for (eng::Sprite* object : bgObjects) {
        if (!object) continue;
        eng::Vec2 p = object->position();
        p.x -= dx;
        // Gone past the left edge: come back behind the rightmost one, so none shows twice at once.
        if (p.x < -size.width / 2) {
            // The width check avoids a remainder by zero.
            int gap = width > 0 ? int(VisualRandom::draw() % width) / 2 : 0;
            p.x = rightmost + size.width / 2 + float(gap);
        }
        object->setPosition(p);
    }
}

// Takes the sprites off and nulls their pointers, which update() tests, before the pictures leave
// the cache.
void GameBgLayer::dropShownScene(bool keepPictures) {
    for (eng::Sprite*& layer : bgLayers) {
        if (layer) layer->removeFromParent(true);
        layer = nullptr;
    }
    for (eng::Sprite*& object : bgObjects) {
        if (object) object->removeFromParent(true);
        object = nullptr;
    }
    if (const char* name = keepPictures ? nullptr : sceneName(shownSceneId)) {
        eng::TextureCache& cache = eng::TextureCache::shared();
        for (int i = 1; i <= kLayerCount; ++i) cache.remove(layerImage(name, i));
        for (int i = 1; i <= kObjectCount; ++i) cache.remove(objectImage(name, i));
    }
    // With 0 here a second call finds no scene name and removes no pictures.
    shownSceneId = 0;
}

void GameBgLayer::changeBg(int sceneId) {
    if (!sceneName(sceneId)) {
        eng::log("GameBgLayer: changeBg to unknown scene %d", sceneId);
        return;
    }
    // The next look may be this one again: its pictures then stay.
    const bool sameLook = OrvGlobal::shared()->levelId > 98 && nextLook == shownSceneId;
    // sameLook had to be worked out first: this call resets shownSceneId, and showScene() draws a
    // new nextLook.
    dropShownScene(sameLook);
    // Whatever the worker has decoded goes into the cache before the new look is built from it.
    if (prefetch) prefetch->collect(true);
    // The counted scene, not the look: in unlimited mode showScene() may show different scenery
    // under this id.
    sceneIndex = sceneId;
    OrvGlobal::shared()->sceneId = sceneId;
    showScene(sceneId);
}
