#pragma once
#include <functional>
#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace eng {
class ImagePrefetch;
}

// The back of the play field: four parallax image layers and four loose scenery objects scrolling from
// right to left. Creating it also settles which scene, level and mode the game plays, from the stage the
// player chose.
class GameBgLayer : public eng::Layer {
  public:
    static constexpr int kSceneCount = 8;
    static constexpr int kLayerCount = 4;
    static constexpr int kObjectCount = 4;
    // Width of one repeat of every layer image, in texture points.
    static constexpr int kWrapWidth = 1024;
    // Layer images are 1024 wide and must cover the design width.
    static constexpr float kLayerScale = 1.3330078f;
    // Texture points every layer shows beyond each screen edge, so the nuclear bomb's shake (up to 60
    // screen points each way) never uncovers the clear colour: sideways the picture repeats, up and down
    // its edge rows stretch.
    static constexpr int kShakeMargin = 48;

    // Scene names by sceneId - 1.
    static const char* const sceneNames[kSceneCount];
    // The scene's name, or null outside 1 to 8.
    static const char* sceneName(int sceneId);

    static GameBgLayer* create();
    // The current world's background; makes one (owned by nobody) when none exists.
    static GameBgLayer* shared();

    bool init() override;
    void update(float dt) override;

    void createBg(int sceneId);
    void initBgObj(int sceneId);
    // Swaps the scenery during play (unlimited mode moves on to the next scene).
    void changeBg(int sceneId);
    void updateBgObj(float dx);

    bool getIsStop() const { return isStop; }
    void setIsStop(bool v) { isStop = v; }

    // The scene whose pictures are on screen; differs from sceneIndex in unlimited mode.
    int shownScene() const { return shownSceneId; }

    ~GameBgLayer() override;

    // Leftward speed of the ground in points per second, refreshed every frame while scrolling.
    static float ground_speed;
    // Whether the tank's power mode runs (the ground then moves four times as fast). Set by whoever
    // owns the tank; unset reads as false.
    static std::function<bool()> powerModeQuery;

    eng::Size size;
    eng::Vec2 origin;
    eng::Sprite* bgLayers[kLayerCount] = {};
    eng::Sprite* bgObjects[kObjectCount] = {};
    int sceneIndex = 0;
    float baseScale = 1.0f;
    float scrollOffset = 0;
    bool isStop = false;

  private:
    // Builds the layers and objects of a scene, or of a random one in unlimited mode.
    void showScene(int sceneId);
    void dropShownScene(bool keepPictures);
    // Unlimited mode: the look of the next scene is drawn as soon as one is shown, and its pictures are
    // decoded off the main thread while the current one plays, so the change itself finds them ready.
    void preloadNextLook(float dt);

    int shownSceneId = 0;
    int nextLook = 0;  // 0: none drawn yet
    bool nextLookStarted = false;
    std::unique_ptr<eng::ImagePrefetch> prefetch;
    float shownFor = 0;  // seconds the current look has been on screen
};
