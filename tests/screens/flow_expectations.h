#pragma once
#include "app/game_scene.h"
#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "engine/scene/director.h"

// Where the home screen and the stage map lead, in one place: until those screens exist, GoHome and
// GoMap start the stored stage again, so "on the map" means a fresh game of the stage the map would
// show. Point these at the real scenes once they land.
namespace ih_test {

inline bool freshGameRunning() {
    GameScene* g = GameScene::current();
    return g && eng::Director::get().runningScene() == g->parent();
}

// The stage map is up, showing 0-based stage `shown` as the current one.
inline bool onStageMap(int shown) {
    auto* f = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    return f && f->m_CurrentStage == shown && freshGameRunning();
}

inline bool onHomeScreen() {
    return freshGameRunning();
}

}  // namespace ih_test
