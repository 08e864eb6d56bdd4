/*
 * Keeps the player's profile in masked fields and moves it to and from the protected store, one
 * key per value. Load fills the fields key by key and reports failure at the first one it cannot
 * use; Init then supplies defaults and writes them all. After that the changing methods update a
 * field and save its own key, except AddMoneyWithoutSace, which leaves the write to a later
 * SaveMoney. The sign-in methods compare the stored year and day with today's local date.
 * m_GameMoney is neither loaded nor saved here.
 */
#include "data/player_info_data.h"

#include <cstdint>
#include <limits>

#include "common/game_data_encrytion.h"
#include "common/time_utils.h"
#include "data/record_ranges.h"
#include "engine/base/log.h"

namespace {

using Common::GameDataEncrytion;

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Balance after adding delta: never below 0, never past the largest int.
int moneyAfter(int balance, int64_t delta) {
    // Summing in 64 bits keeps the true total: 2147483000 + 1000 is 2147484000, which then stops
    // at 2147483647, and 50 - 80 is -30, which becomes 0.
    int64_t sum = static_cast<int64_t>(balance) + delta;
    return sum <= 0 ? 0 : clampToInt(sum);
}

// Reads one integer key into a field, with a fresh mask; a value outside its range reads as absent.
bool readInt(const char* key, PlayerInfoData::SafeInt& field, records::Range range) {
    auto [value, found] = GameDataEncrytion::GetInstance()->GetIntData(key);
    if (!found) return false;
    if (!range.contains(value)) {
        eng::logWarning("Saved %s = %d is outside %d..%d; the profile starts afresh", key, value, range.lo,
                        range.hi);
        return false;
    }
    // Assigning a SafeInt copies its newly drawn mask along with the value; assigning the plain
    // int would keep the field's old mask.
    field = PlayerInfoData::SafeInt(value);
    return true;
}

// The sound switches follow the host when it has spoken, else the stored flag.
bool readSound(const char* key, bool& flag) {
    // With a host setting the store is not consulted, so a missing sound key does not make Load
    // fail.
    if (PlayerInfoData::m_MuteState != 0) {
        flag = PlayerInfoData::m_MuteState == 1;
        return true;
    }
    auto [value, found] = GameDataEncrytion::GetInstance()->GetBoolData(key);
    if (found) flag = value;
    return found;
}

void saveInt(const char* key, int value) {
    GameDataEncrytion::GetInstance()->SaveIntData(key, value);
}

}  // namespace

int PlayerInfoData::m_MuteState = 0;

PlayerInfoData::PlayerInfoData() {
    m_Name = "PlayerInfoData";
}

bool PlayerInfoData::Load() {
    using namespace records;
    // The && chain stops at the first failure: earlier fields already hold loaded values, later
    // ones are untouched, so a false result has to be followed by Init. A key added to this chain
    // is absent from existing saves and would make them fail to load.
    return readInt("PlayerMoney", m_Money, kMoney) && readSound("MusicState", m_MusicOn) &&
           readSound("EffectState", m_EffectOn) && readInt("LastSignYear", m_LastSignYear, kSignYear) &&
           readInt("TotalSignTimes", m_TotalSignTimes, kSignTimes) &&
           readInt("LastSignDaysInYear", m_LastSignDaysInYear, kSignDay) &&
           readInt("PlayerProgress", m_Progress, kProgress) &&
           readInt("LotteryTime", m_LotteryTime, kLotteryTime) &&
           readInt("FreeLottery", m_FreeLottery, kFlag) && readInt("NewPlayer", m_NewPlayer, kFlag) &&
           readInt("TopMoney", m_TopMoney, kMoney);
}

void PlayerInfoData::Init() {
    m_Money = 0;
    m_Progress = 1;
    // A date long past, so a new profile can sign in at once and the first sign-in counts as day 1
    // of a streak.
    m_LastSignYear = 1988;
    m_LastSignDaysInYear = 0;
    m_TotalSignTimes = 0;
    m_LotteryTime = 0;
    m_FreeLottery = 0;
    m_NewPlayer = 1;
    m_MusicOn = m_MuteState != 2;
    m_EffectOn = m_MuteState != 2;
    Save();
}

bool PlayerInfoData::Save() {
    // The result is true whatever happens on disk, because these calls only hand values to the
    // store; write failures show up in its Commit.
    SaveMoney();
    SaveEffectState();
    SaveMusicState();
    SaveSignData();
    SaveProgress();
    SaveFreeLottery();
    SaveLotteryTime();
    SaveNewPlayer();
    SaveTopMoney();
    return true;
}

void PlayerInfoData::SaveMoney() {
    saveInt("PlayerMoney", m_Money);
}
void PlayerInfoData::SaveMusicState() {
    GameDataEncrytion::GetInstance()->SaveBoolData("MusicState", m_MusicOn);
}
void PlayerInfoData::SaveEffectState() {
    GameDataEncrytion::GetInstance()->SaveBoolData("EffectState", m_EffectOn);
}
void PlayerInfoData::SaveSignData() {
    saveInt("LastSignYear", m_LastSignYear);
    saveInt("TotalSignTimes", m_TotalSignTimes);
    saveInt("LastSignDaysInYear", m_LastSignDaysInYear);
}
void PlayerInfoData::SaveProgress() {
    saveInt("PlayerProgress", m_Progress);
}
void PlayerInfoData::SaveLotteryTime() {
    saveInt("LotteryTime", m_LotteryTime);
}
void PlayerInfoData::SaveFreeLottery() {
    saveInt("FreeLottery", m_FreeLottery);
}
void PlayerInfoData::SaveNewPlayer() {
    saveInt("NewPlayer", m_NewPlayer);
}
void PlayerInfoData::SaveTopMoney() {
    saveInt("TopMoney", m_TopMoney);
}

void PlayerInfoData::AddMoney(const SafeInt& amount) {
    AddMoneyWithoutSace(amount);
    SaveMoney();
}

void PlayerInfoData::AddMoneyWithoutSace(const SafeInt& amount) {
    // Changes the balance in memory only; the stored value stays behind until SaveMoney runs.
    m_Money = moneyAfter(m_Money, amount);
}

void PlayerInfoData::MinusMoney(const SafeInt& amount) {
    // Widened before the minus sign, since negating the smallest int would overflow.
    m_Money = moneyAfter(m_Money, -static_cast<int64_t>(amount.GetValue()));
    SaveMoney();
}

void PlayerInfoData::SetLotteryTime(const SafeInt& n) {
    m_LotteryTime = n.GetValue();
    SaveLotteryTime();
}

void PlayerInfoData::SetFreeLottery(const SafeInt& n) {
    m_FreeLottery = n.GetValue();
    SaveFreeLottery();
}

void PlayerInfoData::AddLotteryTime(const SafeInt& n) {
    // Added in 64 bits and clamped, so a large count stops at the int limits instead of wrapping.
    SetLotteryTime(SafeInt(clampToInt(static_cast<int64_t>(m_LotteryTime) + n.GetValue())));
}

bool PlayerInfoData::IsTodaySignable() const {
    // The year counts too: a player back on the same day of a later year may sign in.
    return Common::Time::GetCurrentDaysInYear() != m_LastSignDaysInYear ||
           Common::Time::GetCurrentYear() != m_LastSignYear;
}

bool PlayerInfoData::IsContinuousSign() const {
    // Counted in whole days, so 31 December and 1 January follow each other like any two days; a
    // stored day its year does not have follows nothing.
    const int lastYear = m_LastSignYear, lastDay = m_LastSignDaysInYear;
    if (lastDay < 0 || lastDay >= Common::DaysInYear(lastYear)) return false;
    const Common::CivilDate today = Common::Time::Today();
    // With 2023 and day 364 stored, the last sign-in was 31 December 2023; on 1 January 2024
    // today's day number is exactly one higher, so the streak goes on. A second check on the same
    // day gives false.
    return Common::DaysFromCivil(today) == Common::DaysFromYearDay(lastYear, lastDay) + 1;
}

bool PlayerInfoData::SignToday() {
    if (!IsTodaySignable()) return false;
    // Has to run before the stored date is overwritten below, as it compares that date with today.
    // Unbroken days count 1, 2, 3, 4, 0, 1 and so on; a gap restarts at 1.
    if (IsContinuousSign())
        m_TotalSignTimes = m_TotalSignTimes <= 3 ? m_TotalSignTimes + 1 : 0;
    else
        m_TotalSignTimes = 1;
    m_LastSignDaysInYear = Common::Time::GetCurrentDaysInYear();
    m_LastSignYear = Common::Time::GetCurrentYear();
    // Set to 1, not added to, so an unused free draw does not pile up.
    m_FreeLottery = 1;
    SaveSignData();
    SaveFreeLottery();
    return true;
}
