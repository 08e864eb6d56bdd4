#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace eng {

class Renderer;
class Scene;
class Texture;

// Told when a tick has run its course (scene switches made, the pool drained), and once more when
// reset() has ended the world: where work done at most once a tick, such as saving, belongs.
class TickEndListener {
  public:
    virtual ~TickEndListener() = default;
    virtual void tickEnded() = 0;
};

// Owns the running scene, the clock and the per-tick services. Logic runs on fixed ticks of 1/60 s;
// the platform driver decides how many ticks a drawn frame runs.
class Director {
  public:
    static Director& get();
    static constexpr float kTick = 1.0f / 60.0f;
    static constexpr int kMaxCatchUpTicks = 4;

    // --- view: a fixed design size, scaled to fit the frame whole, with bars where the shapes differ ---
    void setDesignHeight(float h) {
        designHeight_ = h;
        updateVisible();
    }
    void setFrameSize(int widthPx, int heightPx);
    Size frameSize() const { return {float(frameW_), float(frameH_)}; }
    Size visibleSize() const { return visible_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size winSize() const { return visible_; }
    float pointsToPixels() const { return scale_; }
    // Where the design area lands in the frame, in pixels from its top-left corner.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelRect viewport() const { return viewport_; }
    Vec2 pixelToPoint(Vec2 px) const;  // frame pixels (top-left origin) to design points
    Vec2 pointToPixel(Vec2 pt) const;  // and back

    // --- scenes: switches happen at the end of the tick, the last request wins ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float seconds = 0.2f);
    Scene* runningScene() const { return running_.get(); }
    bool inTransition() const { return fadeLeft_ > 0; }

    // --- time ---
    void tick();
    uint64_t tickCount() const { return ticks_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Background/foreground: the driver stops ticking and, on restart, drops the backlog.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Listeners are not owned and outlive reset(); each is added once.
    void addTickEndListener(TickEndListener* listener);
    void removeTickEndListener(TickEndListener* listener);

    // --- drawing ---
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    void drawFrame();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    InputDispatcher& input() { return input_; }

    // Ends the current game world: scenes exit, every timer, action and listener goes. For tests and exit.
    void reset();

  private:
    Director() = default;
    void updateVisible();
    void applyPendingScene();
    void snapshotOutgoing();
    void notifyTickEnd();

    float designHeight_ = 768;
    float designAspect_ = 1365.0f / 768.0f;
    int frameW_ = 1365, frameH_ = 768;
    Size visible_{1365, 768};
    float scale_ = 1;
    PixelRect viewport_{0, 0, 1365, 768};
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    float pendingFade_ = 0;
    RefPtr<Texture> fadeSnapshot_;
    float fadeTotal_ = 0, fadeLeft_ = 0;
    uint64_t ticks_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    Renderer* renderer_ = nullptr;
    Scheduler scheduler_;
    ActionManager actions_;
    InputDispatcher input_;
    std::vector<TickEndListener*> tickEnd_;
};

}  // namespace eng
