#include "screens/hud/ingame_flow.h"

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "screens/home/ui_home_scene.h"
#include "screens/map/ui_map_scene.h"
#include "screens/scene_links.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"

namespace IngameFlow {
namespace {

UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}

}  // namespace

void StartStage(int stageIndex) {
    if (UIEventData* f = flags()) f->m_CurrentStage = stageIndex;
    if (eng::Scene* game = SceneLinks::newGameScene()) eng::Director::get().replaceScene(game);
}

// --- home ---

void GoHome() {
    eng::Director::get().replaceScene(UIHomeScene::createScene());
}

// --- stage map ---

void GoMap() {
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    int progress = info ? int(info->m_Progress) : 1;
    eng::Scene* scene = UIMapScene::createScene(progress > 8 ? 2 : 1);
    if (UIMapScene* map = UIMapScene::inScene(scene)) {
        UIEventData* f = flags();
        // A won stage that opened the next one on this page: its path is drawn and the stage opens.
        if (f && f->m_NewStageUnlocked) {
            map->ShowWapPointAnim();
            f->m_CurrentStage += 1;
            f->m_NewStageUnlocked = false;
        } else {
            map->ShowWapPointAll();
        }
    }
    eng::Director::get().replaceScene(scene);
}

// --- weapon upgrade ---

void GoUpgrade() {
    // The screen starts the stored stage (or unlimited run) itself.
    eng::Director::get().replaceScene(UIWeaponUpgradeScene::create());
}

}  // namespace IngameFlow
