#include "app/ironhail_app.h"

#include "app/game_scene.h"
#include "common/data_pool.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/scene/director.h"
#include "engine/storage/user_defaults.h"
#include "screens/home/ui_home_scene.h"

bool IronhailApp::didFinishLaunching() {
    Common::DataPool* pool = Common::DataPool::GetInstance();
    if (!pool->m_Initialized) RegisterGameRecords(pool);
    // The view, its fixed 768-point height and the content scale are the platform shell's (desktop/main).
    if (!choice_) {
        eng::Director::get().runWithScene(UIHomeScene::createScene());
        return true;
    }
    auto* flags = dynamic_cast<UIEventData*>(pool->GetData("UIEventData"));
    if (flags) flags->m_CurrentStage = choice_->unlimited ? 99 : choice_->stage - 1;
    eng::Director::get().runWithScene(GameScene::createScene());
    return true;
}

void IronhailApp::didEnterBackground() {
    eng::Director::get().stopAnimation();
}

void IronhailApp::willEnterForeground() {
    eng::Director::get().startAnimation();
}

void IronhailApp::willTerminate() {
    if (auto* info =
            dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData")))
        info->SaveMoney();
    eng::UserDefaults::shared().flush();
}
