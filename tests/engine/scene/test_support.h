#pragma once
#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace eng::test {

// Runs a fresh scene on the director and tears the whole world down afterwards.
struct World {
    RefPtr<Scene> scene;
    World() {
        Director::get().reset();
        Director::get().setFrameSize(1365, 768);
        scene.reset(Scene::create());
        Director::get().runWithScene(scene.get());
    }
    ~World() { Director::get().reset(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::get().tick();
    }
};

}  // namespace eng::test
