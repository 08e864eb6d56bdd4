#include "screens/hud/ingame_flow.h"

#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "screens/scene_links.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"

namespace IngameFlow {
namespace {

UIEventData* flags() {
    return dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
}

int storedStage() {
    UIEventData* f = flags();
    return f ? f->m_CurrentStage : 0;
}

}  // namespace

void StartStage(int stageIndex) {
    if (UIEventData* f = flags()) f->m_CurrentStage = stageIndex;
    if (eng::Scene* game = SceneLinks::newGameScene()) eng::Director::get().replaceScene(game);
}

// --- home ---

void GoHome() {
    eng::log("no home screen yet: stage %d starts again", storedStage());
    StartStage(storedStage());
}

// --- stage map ---

void GoMap() {
    GoHome();
}

// --- weapon upgrade ---

void GoUpgrade() {
    // The screen starts the stored stage (or unlimited run) itself.
    eng::Director::get().replaceScene(UIWeaponUpgradeScene::create());
}

}  // namespace IngameFlow
