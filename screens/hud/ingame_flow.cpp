#include "screens/hud/ingame_flow.h"

#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "screens/scene_links.h"

namespace IngameFlow {

void StartStage(int stageIndex) {
    auto* flags = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    if (flags) flags->m_CurrentStage = stageIndex;
    if (eng::Scene* game = SceneLinks::newGameScene()) eng::Director::get().replaceScene(game);
}

void GoHome() {
    auto* flags = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    int stage = flags ? flags->m_CurrentStage : 0;
    eng::log("no home screen yet: stage %d starts again", stage);
    StartStage(stage);
}

}  // namespace IngameFlow
