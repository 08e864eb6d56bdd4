#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/random_engine.h"
#include "common/time_utils.h"
#include "engine/scene/scene.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "tests/common/store_sandbox.h"
#include "tests/screens/hud/hud_test_support.h"
#include "ui/kit/qal_plist_loader.h"

namespace ih_test {

// A bare screen to put the reward layers on, over fresh records in a temporary store, with the
// calendar and the random draws fixed.
class RewardsWorld : public HudWorld {
  protected:
    bool startsSignedIn() const override { return false; }
    void SetUp() override {
        HudWorld::SetUp();
        setDate(2025, 3, 10);
        Common::RandomEngine::SetSeed(99);
        srand48(99);
        // The home screen loads the shared frames first and keeps them.
        Common::QalPlistLoader::GetInstance()->AddPlist("ui/Common.plist");
        screen = eng::Scene::create();
        eng::Director::get().runWithScene(screen);
    }
    void TearDown() override {
        Common::Time::SetClock(nullptr);
        Common::RandomEngine::ClearSeed();
        HudWorld::TearDown();
    }
    void setDate(int year, int month, int day) {
        const int64_t at = localNoon(year, month, day);
        Common::Time::SetClock([at] { return at; });
    }

  public:
    // The first child of `parent` of type T, or null.
    template <class T>
    static T* childOf(const eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* n : parent->children())
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }

  protected:
    eng::Scene* screen = nullptr;
};

}  // namespace ih_test
