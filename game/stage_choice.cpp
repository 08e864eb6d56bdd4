/*
 * Reads the chosen stage from the UI data and sets the global mode, scene and level from it,
 * changing nothing when that data is missing.
 */
#include "game/stage_choice.h"

#include "common/data_pool.h"
#include "data/ui_event_data.h"
#include "game/orv_global.h"

bool ApplyStageChoice() {
    auto* flags = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"));
    if (!flags) return false;
    int a = flags->m_CurrentStage;
    OrvGlobal* g = OrvGlobal::shared();
    if (a < 99) {
        // A stage that was never chosen plays the first one.
        if (a < 0) a = 0;
        g->isUnlimited = false;
        // Scenes repeat every eight stages: index 9 gives scene 2 and level 10.
        g->sceneId = a % 8 + 1;
        g->levelId = a + 1;
    } else {
        g->isUnlimited = true;
        g->sceneId = 1;
        g->levelId = 100;
    }
    return true;
}
