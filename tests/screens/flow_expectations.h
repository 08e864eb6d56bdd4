#pragma once
#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "engine/scene/director.h"
#include "screens/home/ui_home_scene.h"
#include "screens/map/ui_map_scene.h"

// Where the win and the quit paths lead, in one place.
namespace ih_test {

// The stage map is up, showing 0-based stage `shown` as the current one.
inline bool onStageMap(int shown) {
    auto* f = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    return f && f->m_CurrentStage == shown && UIMapScene::inScene(eng::Director::get().runningScene());
}

inline bool onHomeScreen() {
    eng::Node* scene = eng::Director::get().runningScene();
    if (!scene) return false;
    bool found = false;
    scene->walkInDrawOrder([&](eng::Node* n) { found = found || dynamic_cast<UIHomeScene*>(n); });
    return found;
}

}  // namespace ih_test
