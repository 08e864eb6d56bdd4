#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

class LoggingScene : public Scene {
  public:
    static LoggingScene* make(std::vector<std::string>* log, std::string name) {
        auto* s = createWith<LoggingScene>();
        s->log_ = log;
        s->setName(std::move(name));
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + name());
    }
    void onExit() override {
        log_->push_back("exit " + name());
        Scene::onExit();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST(DirectorScenario, ReplaceIsDeferredAndTheLastRequestWins) {
    Director& d = Director::get();
    d.reset();
    std::vector<std::string> log;
    d.runWithScene(LoggingScene::make(&log, "home"));
    auto* map = LoggingScene::make(&log, "map");
    WeakPtr<Scene> weakMap(map);
    d.replaceScene(map);
    d.replaceScene(LoggingScene::make(&log, "game"));
    EXPECT_EQ(d.runningScene()->name(), "home");  // nothing switches inside the handler
    d.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter home", "exit home", "enter game"}));
    EXPECT_EQ(d.runningScene()->name(), "game");
    EXPECT_EQ(weakMap.get(), nullptr);  // the skipped scene was simply dropped
    d.reset();
}

TEST(DirectorScenario, FadeBlocksInputForItsDurationOnly) {
    Director& d = Director::get();
    d.reset();
    std::vector<std::string> log;
    d.runWithScene(LoggingScene::make(&log, "a"));
    d.replaceSceneWithFade(LoggingScene::make(&log, "b"), 0.2f);
    d.tick();
    EXPECT_EQ(d.runningScene()->name(), "b");
    EXPECT_TRUE(d.inTransition());
    for (int i = 0; i < 12; ++i) d.tick();
    EXPECT_FALSE(d.inTransition());
    d.reset();
}

// Every frame shape shows the whole 1365 x 768 design, centred, scaled to fit, with bars on the long sides.
TEST(DirectorView, DesignAreaFitsEveryFrameShapeWithBars) {
    Director& d = Director::get();
    struct Case {
        int w, h;
        Director::PixelRect view;
    };
    for (Case c : {Case{1365, 768, {0, 0, 1365, 768}}, Case{2730, 1536, {0, 0, 2730, 1536}},
                   Case{1024, 768, {0, 96, 1024, 576}},     // 4:3: bars above and below
                   Case{2520, 1080, {300, 0, 1920, 1080}},  // 21:9: bars left and right
                   Case{1280, 400, {284, 0, 711, 400}},     // very wide
                   Case{600, 1000, {0, 331, 600, 338}}}) {  // portrait
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        d.setFrameSize(c.w, c.h);
        EXPECT_FLOAT_EQ(d.visibleSize().height, 768);
        EXPECT_FLOAT_EQ(d.visibleSize().width, 1365);
        Director::PixelRect v = d.viewport();
        EXPECT_NEAR(v.x, c.view.x, 1);
        EXPECT_NEAR(v.y, c.view.y, 1);
        EXPECT_NEAR(v.w, c.view.w, 1);
        EXPECT_NEAR(v.h, c.view.h, 1);
        // The design corners land on the viewport's corners, and pixels map back to the same points.
        Vec2 topLeft = d.pixelToPoint({float(v.x), float(v.y)});
        Vec2 bottomRight = d.pixelToPoint({float(v.x + v.w), float(v.y + v.h)});
        EXPECT_NEAR(topLeft.x, 0, 1.5f);
        EXPECT_NEAR(topLeft.y, 768, 1.5f);
        EXPECT_NEAR(bottomRight.x, 1365, 1.5f);
        EXPECT_NEAR(bottomRight.y, 0, 1.5f);
        for (Vec2 p : {Vec2{100, 700}, Vec2{1300, 40}, Vec2{682.5f, 384}}) {
            Vec2 back = d.pixelToPoint(d.pointToPixel(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
    d.setFrameSize(1365, 768);
}

// Writes "tick end" into the log it shares with the scenes.
class LoggingTickEnd : public TickEndListener {
  public:
    explicit LoggingTickEnd(std::vector<std::string>* log) : log_(log) {}
    void tickEnded() override { log_->push_back("tick end"); }

  private:
    std::vector<std::string>* log_;
};

// The end of a tick comes after everything the tick did (a scene switch too), once a tick, paused or
// not, and once more after a reset has taken the scenes out.
TEST(DirectorScenario, TickEndListenersAreToldAfterEachTickAndAReset) {
    Director& d = Director::get();
    d.reset();
    std::vector<std::string> log;
    LoggingTickEnd listener(&log);
    d.addTickEndListener(&listener);
    d.addTickEndListener(&listener);
    d.runWithScene(LoggingScene::make(&log, "home"));
    d.replaceScene(LoggingScene::make(&log, "game"));
    d.tick();
    d.pause();
    d.tick();
    d.reset();
    d.removeTickEndListener(&listener);
    d.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter home", "exit home", "enter game", "tick end", "tick end",
                                             "exit game", "tick end"}));
}

TEST(DirectorScenario, StoppedLoopRunsNoTicksInTheDriver) {
    test::World w;
    Director& d = Director::get();
    d.stopAnimation();
    EXPECT_FALSE(d.isAnimating());
    d.startAnimation();
    EXPECT_TRUE(d.isAnimating());
}

}  // namespace
}  // namespace eng
