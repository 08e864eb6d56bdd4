#pragma once
#include "common/data_pool.h"
#include "common/safe_type.h"

// The local player's profile: coins, progress, sound switches, daily sign-in and lottery state.
// Every value is kept masked and saved under its own key the moment it changes.
class PlayerInfoData : public Common::S_DataHeader {
  public:
    using SafeInt = Common::CSafeType<int>;

    PlayerInfoData();
    ~PlayerInfoData() override = default;

    bool Save() override;
    // Stops at the first key that is missing or fails verification; false then.
    bool Load() override;
    bool Release() override { return true; }
    // Resets to the defaults of a new profile (keeping the best and current-game coins) and saves.
    void Init() override;

    void SaveMoney();
    void SaveMusicState();
    void SaveEffectState();
    void SaveSignData();
    void SaveProgress();
    void SaveLotteryTime();
    void SaveFreeLottery();
    void SaveNewPlayer();
    void SaveTopMoney();

    // Coin sums floor at 0 and stop at the largest int.
    void AddMoney(const SafeInt& amount);
    void AddMoneyWithoutSace(const SafeInt& amount);
    void MinusMoney(const SafeInt& amount);

    int GetLotteryTime() const { return m_LotteryTime; }
    int GetFreeLottery() const { return m_FreeLottery; }
    void SetLotteryTime(const SafeInt& n);
    void SetFreeLottery(const SafeInt& n);
    void AddLotteryTime(const SafeInt& n);

    bool IsTodaySignable() const;
    bool IsContinuousSign() const;
    bool SignToday();

    SafeInt m_Money{0};
    SafeInt m_Progress{1};
    SafeInt m_LastSignYear{2014};
    SafeInt m_LastSignDaysInYear{1};
    SafeInt m_TotalSignTimes{0};
    SafeInt m_GameMoney{0};
    SafeInt m_LotteryTime{0};
    SafeInt m_FreeLottery{1};
    SafeInt m_NewPlayer{1};
    SafeInt m_TopMoney{0};
    bool m_MusicOn = true;
    bool m_EffectOn = true;

    // Sound setting from the host: 0 nothing said, 1 sound on, 2 sound off.
    static int m_MuteState;
};
