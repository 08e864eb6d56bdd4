#pragma once
#include "common/data_pool.h"

// Values handed from one screen to the next while the program runs; never stored.
class UIEventData : public Common::S_DataHeader {
  public:
    UIEventData() { m_Name = "UIEventData"; }

    bool Save() override { return true; }
    bool Load() override { return true; }
    bool Release() override { return true; }
    void Init() override {}

    int m_SelectIndex = -1;
    int m_UnlimitedMoney = 0;
    // 0-based stage index; 99 is unlimited mode.
    int m_CurrentStage = -1;
    bool m_NewStageUnlocked = false;
    int m_LotteryAward = 0;
};
