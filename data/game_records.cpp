#include "data/game_records.h"

#include "data/player_info_data.h"
#include "data/player_weapon_data.h"
#include "data/ui_event_data.h"

bool RegisterGameRecords(Common::DataPool* pool) {
    if (!pool || pool->m_Initialized) return false;
    // A name already taken keeps its record; the new one is not needed then.
    auto add = [pool](Common::S_DataHeader* record) {
        if (!pool->AddData(record, nullptr)) delete record;
    };
    add(new PlayerInfoData());
    add(new PlayerWeaponData());
    add(new UIEventData());
    pool->Load();
    pool->m_Initialized = true;
    return true;
}
