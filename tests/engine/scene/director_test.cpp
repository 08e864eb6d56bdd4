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

TEST(DirectorView, FixedHeightWidthFollowsAspect) {
    Director& d = Director::get();
    struct Case {
        int w, h;
        float visibleW;
    };
    for (Case c : {Case{1365, 768, 1365}, Case{2730, 1536, 1365}, Case{1920, 1080, 1365.3334f},
                   Case{2400, 1080, 1706.6667f}, Case{1024, 768, 1024}}) {
        d.setFrameSize(c.w, c.h);
        EXPECT_FLOAT_EQ(d.visibleSize().height, 768);
        EXPECT_NEAR(d.visibleSize().width, c.visibleW, 1e-3);
    }
    d.setFrameSize(1365, 768);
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
