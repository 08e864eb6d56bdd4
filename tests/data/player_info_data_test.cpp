/*
 * Checks the player record on its own: its starting values, loading and saving, recovery from
 * altered entries, money and lottery limits, and the daily sign-in. Tests mostly get a record from
 * start(), change it, and then look either at its fields or, through stored(), at what reached the
 * store. A restart() between the two shows that a value survives in the file. The sign-in tests
 * move the fixed clock with setDate() before they sign, since the result depends on the current
 * date and the last one recorded. The host's mute state is static, so it is shared by all records
 * and reset after each test.
 */
#include "data/player_info_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/base64.h"
#include "common/data_pool.h"
#include "common/game_data_encrytion.h"
#include "tests/common/store_sandbox.h"

namespace {

using Common::GameDataEncrytion;

class PlayerInfoTest : public ih_test::StoreSandbox {
  protected:
    // The mute state is static and would leak into the next test. The base TearDown has to be
    // called by hand, or the clock and log sink would stay installed.
    void TearDown() override {
        PlayerInfoData::m_MuteState = 0;
        StoreSandbox::TearDown();
    }
    // A record loaded as the launch does: Load, and Init when that fails.
    std::unique_ptr<PlayerInfoData> start() {
        auto p = std::make_unique<PlayerInfoData>();
        if (!p->Load()) p->Init();
        return p;
    }
    // Asks the store, not a record, so it shows what was really saved. A save is visible here
    // before the tick commits it.
    int stored(const std::string& name) {
        auto [v, found] = GameDataEncrytion::GetInstance()->GetIntData(name);
        EXPECT_TRUE(found) << name;
        return v;
    }
    // Rewrites one value in the store file as an editor would, leaving its verify entry alone.
    void tamper(const std::string& name, const std::string& text) {
        // The first restart() commits pending saves so that the edit lands on top of them; the
        // second drops the open store, so the next read comes from the edited file.
        restart();
        store().set(Common::base64_encode(name), Common::base64_encode(text));
        ASSERT_TRUE(store().flush());
        restart();
    }
};

// The names are plain here; the store holds them base64 encoded, so raw access to an entry has to
// encode the name first.
const char* const kKeys[] = {"PlayerMoney",    "MusicState",         "EffectState",    "LastSignYear",
                             "TotalSignTimes", "LastSignDaysInYear", "PlayerProgress", "LotteryTime",
                             "FreeLottery",    "NewPlayer",          "TopMoney"};

// What the store holds after Init on a new record. TopMoney is 0 only because the record is new:
// Init saves the best result but does not reset it.
const std::pair<const char*, int> kInitValues[] = {
    {"PlayerMoney", 0},    {"MusicState", 1},         {"EffectState", 1},    {"LastSignYear", 1988},
    {"TotalSignTimes", 0}, {"LastSignDaysInYear", 0}, {"PlayerProgress", 1}, {"LotteryTime", 0},
    {"FreeLottery", 0},    {"NewPlayer", 1},          {"TopMoney", 0},
};

// Three values differ from those Init sets: sign-in year 2014 against 1988, day 1 against 0, and
// free lottery 1 against 0. Other tests use the difference to tell whether Init ran.
TEST_F(PlayerInfoTest, ConstructedValues) {
    PlayerInfoData p;
    EXPECT_EQ(*p.GetName(), "PlayerInfoData");
    EXPECT_EQ(p.m_Money, 0);
    EXPECT_EQ(p.m_Progress, 1);
    EXPECT_EQ(p.m_LastSignYear, 2014);
    EXPECT_EQ(p.m_LastSignDaysInYear, 1);
    EXPECT_EQ(p.m_TotalSignTimes, 0);
    EXPECT_EQ(p.m_GameMoney, 0);
    EXPECT_EQ(p.m_LotteryTime, 0);
    EXPECT_EQ(p.m_FreeLottery, 1);
    EXPECT_EQ(p.m_NewPlayer, 1);
    EXPECT_EQ(p.m_TopMoney, 0);
    EXPECT_TRUE(p.m_MusicOn);
    EXPECT_TRUE(p.m_EffectOn);
    EXPECT_TRUE(p.Release());
}

TEST_F(PlayerInfoTest, FirstStartWritesEveryKeyWithInitValues) {
    PlayerInfoData p;
    // Load gives up at the first key it cannot find, PlayerMoney, whose base64 form is the name in
    // the log line.
    EXPECT_FALSE(p.Load());
    EXPECT_TRUE(logged("GetData can not find data! Name = UGxheWVyTW9uZXk="));
    p.Init();
    restart();
    for (const auto& [key, value] : kInitValues) EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(store().size(), 2 * std::size(kKeys)) << "one value and one verify entry per key";
    EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid());
}

TEST_F(PlayerInfoTest, SavedProfileLoadsBack) {
    {
        // The fields are plain until their own save method runs, while SetLotteryTime stores the
        // count itself. The scope ends the first record, so the second can only get its values
        // from the store.
        auto p = start();
        p->m_Money = 4321;
        p->SaveMoney();
        p->m_Progress = 7;
        p->SaveProgress();
        p->m_TopMoney = 900;
        p->SaveTopMoney();
        p->m_MusicOn = false;
        p->SaveMusicState();
        p->SetLotteryTime(3);
    }
    restart();
    PlayerInfoData again;
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.m_Money, 4321);
    EXPECT_EQ(again.m_Progress, 7);
    EXPECT_EQ(again.m_TopMoney, 900);
    EXPECT_FALSE(again.m_MusicOn);
    EXPECT_TRUE(again.m_EffectOn);
    EXPECT_EQ(again.GetLotteryTime(), 3);
}

// The store carries over from one key to the next, so each round also starts from a profile that
// the previous reset repaired.
TEST_F(PlayerInfoTest, EveryTamperedKeyResetsTheWholeProfile) {
    for (const char* key : kKeys) {
        {
            auto p = start();
            // Values unlike the initial ones, so that a reset can be told from a profile that was
            // kept.
            p->m_Money = 5000;
            p->m_Progress = 9;
            p->m_NewPlayer = 0;
            p->m_TopMoney = 70;
            p->m_MusicOn = false;
            p->Save();
        }
        // The text is a well-formed number, so it is the verify entry that gives it away, not a
        // failed conversion.
        tamper(key, "12345");
        auto p = start();
        EXPECT_EQ(p->m_Money, 0) << key;
        EXPECT_EQ(p->m_Progress, 1) << key;
        EXPECT_EQ(p->m_NewPlayer, 1) << key;
        EXPECT_TRUE(p->m_MusicOn) << key;
        // The best result is read last, so after any bad key it is the new record's 0.
        EXPECT_EQ(p->m_TopMoney, 0) << key;
        restart();
        // Every key, the tampered one included, was written back and verifies again.
        for (const auto& [k, v] : kInitValues) EXPECT_EQ(stored(k), v) << key << " then " << k;
        EXPECT_TRUE(GameDataEncrytion::GetInstance()->IsDataFileValid()) << key;
    }
}

// Load fills the fields as it reads and does not undo them on failure. After a false result the
// record is a mix of stored and constructed values, which is why start() follows with Init.
TEST_F(PlayerInfoTest, LoadKeepsWhatWasReadBeforeAMissingKey) {
    {
        auto p = start();
        p->m_Money = 66;
        p->m_LastSignYear = 2020;
        p->Save();
    }
    restart();
    // The removal is made in the open store, and Load reads that same store, so no commit is
    // needed in between.
    store().remove(Common::base64_encode("LastSignYear"));
    PlayerInfoData p;
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(p.m_Money, 66);
    EXPECT_EQ(p.m_LastSignYear, 2014) << "the missing key leaves the constructed value";
}

// State 2 forces both sounds off and 1 forces them on, whatever is stored. With 0, the value
// TearDown restores, the stored flags count.
TEST_F(PlayerInfoTest, HostMuteStateOverridesStoredSoundFlags) {
    {
        auto p = start();  // stores both flags on
    }
    struct Case {
        int mute;
        bool on;
    };
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        PlayerInfoData::m_MuteState = c.mute;
        restart();
        PlayerInfoData p;
        // Starts from the opposite of the expected state, so the checks pass only if Load itself
        // sets the flags.
        p.m_MusicOn = !c.on;
        p.m_EffectOn = !c.on;
        EXPECT_TRUE(p.Load()) << c.mute;
        EXPECT_EQ(p.m_MusicOn, c.on) << c.mute;
        EXPECT_EQ(p.m_EffectOn, c.on) << c.mute;
    }
    // Even a missing sound key is not read while the host has spoken.
    PlayerInfoData::m_MuteState = 2;
    store().remove(Common::base64_encode("MusicState"));
    PlayerInfoData p;
    EXPECT_TRUE(p.Load());
    EXPECT_FALSE(p.m_MusicOn);
}

TEST_F(PlayerInfoTest, InitFollowsHostSoundOff) {
    PlayerInfoData::m_MuteState = 2;
    // The store is empty, so Load fails and the flags seen here are the ones Init chose.
    auto p = start();
    EXPECT_FALSE(p->m_MusicOn);
    EXPECT_FALSE(p->m_EffectOn);
    PlayerInfoData::m_MuteState = 1;
    p->Init();
    EXPECT_TRUE(p->m_MusicOn);
}

// Init resets the balance but leaves the best result and the game money alone, so calling it on a
// used record does not give the same state as a new one.
TEST_F(PlayerInfoTest, InitKeepsTopAndGameMoney) {
    PlayerInfoData p;
    p.m_TopMoney = 321;
    p.m_GameMoney = 55;
    p.m_Money = 999;
    p.Init();
    EXPECT_EQ(p.m_TopMoney, 321);
    EXPECT_EQ(p.m_GameMoney, 55);
    EXPECT_EQ(p.m_Money, 0);
}

// The balance stays between 0 and INT_MAX whichever sign the amount has. Taking INT_MIN from 10
// would give 2147483658, 11 above INT_MAX, so it stops there; INT_MIN cannot simply be negated, as
// its positive counterpart does not fit an int.
TEST_F(PlayerInfoTest, MoneyFloorsAtZeroAndStopsAtTheTop) {
    struct Case {
        const char* what;
        int balance;
        int amount;
        bool minus;
        int expected;
    };
    const Case table[] = {
        {"minus past zero", 300, 500, true, 0},
        {"add negative past zero", 30, -50, false, 0},
        {"minus exactly all", 300, 300, true, 0},
        {"plain add", 100, 23, false, 123},
        {"plain minus", 100, 23, true, 77},
        {"add past the top", INT_MAX - 10, 100, false, INT_MAX},
        {"add huge to huge", INT_MAX, INT_MAX, false, INT_MAX},
        {"minus a negative past the top", INT_MAX - 1, -5, true, INT_MAX},
        {"minus the smallest int", 10, INT_MIN, true, INT_MAX},
        {"add the smallest int", 10, INT_MIN, false, 0},
    };
    for (const auto& c : table) {
        PlayerInfoData p;
        p.m_Money = c.balance;
        if (c.minus)
            p.MinusMoney(c.amount);
        else
            p.AddMoney(c.amount);
        EXPECT_EQ(p.m_Money, c.expected) << c.what;
        // Both methods save at once, and what they save is the limited balance.
        EXPECT_EQ(stored("PlayerMoney"), c.expected) << c.what;
    }
}

TEST_F(PlayerInfoTest, AddMoneyWithoutSaceSaturatesAndWritesNothing) {
    PlayerInfoData p;
    p.m_Money = 10;
    p.SaveMoney();
    p.AddMoneyWithoutSace(INT_MAX);
    EXPECT_EQ(p.m_Money, INT_MAX);
    EXPECT_EQ(stored("PlayerMoney"), 10);
    // INT_MAX plus INT_MIN is -1, which the floor turns into 0.
    p.AddMoneyWithoutSace(INT_MIN);
    EXPECT_EQ(p.m_Money, 0);
}

TEST_F(PlayerInfoTest, LotteryCounts) {
    PlayerInfoData p;
    p.SetLotteryTime(2);
    p.AddLotteryTime(3);
    EXPECT_EQ(p.GetLotteryTime(), 5);
    EXPECT_EQ(stored("LotteryTime"), 5);
    // 5 plus INT_MAX does not fit an int, so the count stops at the top as money does.
    p.AddLotteryTime(INT_MAX);
    EXPECT_EQ(p.GetLotteryTime(), INT_MAX);
    p.SetFreeLottery(0);
    EXPECT_EQ(p.GetFreeLottery(), 0);
    EXPECT_EQ(stored("FreeLottery"), 0);
}

// The field carries a mask of its own. A setter has to change the value inside the field and leave
// that mask in place.
TEST_F(PlayerInfoTest, SetKeepsTheFieldsMask) {
    PlayerInfoData p;
    int mask = p.m_LotteryTime.GetMask();
    p.SetLotteryTime(8);
    EXPECT_EQ(p.m_LotteryTime.GetMask(), mask);
}

// Sign-in: each step moves the clock to a date and signs; the cycle runs 1, 2, 3, 4, 0, 1, ...
struct SignStep {
    int y, m, d;
    // Whether SignToday() is expected to accept the date.
    bool signs;
    // Expected m_TotalSignTimes after the step, also when the sign-in is refused.
    int cycle;
};

class PlayerSignTest : public PlayerInfoTest {
  protected:
    // The steps build on each other: a date counts as the next day only in relation to the last
    // accepted one, so their order matters.
    void run(PlayerInfoData& p, const std::vector<SignStep>& steps) {
        for (const auto& s : steps) {
            setDate(s.y, s.m, s.d);
            int freeBefore = p.GetFreeLottery();
            bool signed_ = p.SignToday();
            EXPECT_EQ(signed_, s.signs) << s.y << "-" << s.m << "-" << s.d;
            EXPECT_EQ(p.m_TotalSignTimes, s.cycle) << s.y << "-" << s.m << "-" << s.d;
            if (signed_) {
                EXPECT_EQ(p.m_LastSignYear, s.y);
                EXPECT_EQ(p.m_LastSignDaysInYear, Common::Time::GetCurrentDaysInYear());
                // The free spin is set to 1, not added up, so signing on several days without
                // spinning still leaves one.
                EXPECT_EQ(p.GetFreeLottery(), 1);
            } else {
                EXPECT_EQ(p.GetFreeLottery(), freeBefore);
            }
        }
    }
};

// The new profile's last sign-in is in 1988, so the first one here opens the cycle at 1. From 4 it
// goes to 0 and then to 1 again, while a missed day always leads to 1.
TEST_F(PlayerSignTest, CycleAcrossDaysAndGaps) {
    auto p = start();
    run(*p, {
                {2025, 2, 9, true, 1},   // day 39: first sign-in of the profile
                {2025, 2, 9, false, 1},  // same day again: nothing
                {2025, 2, 10, true, 2},  // day 40
                {2025, 2, 11, true, 3},
                {2025, 2, 12, true, 4},
                {2025, 2, 13, true, 0},  // after 4 comes 0
                {2025, 2, 14, true, 1},
                {2025, 2, 16, true, 1},  // a day missed: start again
                {2025, 2, 17, true, 2},
            });
}

TEST_F(PlayerSignTest, SignInIsSavedAndGrantsOneFreeSpin) {
    auto p = start();
    p->SetFreeLottery(1);
    setDate(2025, 5, 5);
    ASSERT_TRUE(p->SignToday());
    EXPECT_EQ(p->GetFreeLottery(), 1) << "not added to the one already there";
    restart();
    EXPECT_EQ(stored("LastSignYear"), 2025);
    // The clock still stands at 5 May, day 124 counted from 0, so today's number is the one that
    // was signed.
    EXPECT_EQ(stored("LastSignDaysInYear"), Common::Time::GetCurrentDaysInYear());
    EXPECT_EQ(stored("TotalSignTimes"), 1);
    EXPECT_EQ(stored("FreeLottery"), 1);
}

// Across a year end the sign-in goes on only from the last day of one year to day 0 of the next.
// That last day is 365 in a leap year and 364 in a common one, so day 364 of 2024 is 30 December
// and breaks the run.
TEST_F(PlayerSignTest, YearEnd) {
    struct Case {
        int lastYear, lastM, lastD, nowYear, nowM, nowD;
        bool continuous;
    };
    const Case table[] = {
        {2024, 12, 31, 2025, 1, 1, true},   // day 365 of a leap year
        {2024, 12, 30, 2025, 1, 1, false},  // day 364 of a leap year is not its last
        {2025, 12, 31, 2026, 1, 1, true},   // day 364 of a common year
        {2000, 12, 31, 2001, 1, 1, true},   // divisible by 400: leap
        {1999, 12, 31, 2000, 1, 1, true},
        {2100, 12, 31, 2101, 1, 1, true},  // divisible by 100 only: common, last day 364
        {2100, 12, 30, 2101, 1, 1, false},
        {2025, 3, 10, 2025, 3, 11, true},
        {2025, 3, 10, 2025, 3, 12, false},
        {2020, 12, 31, 2025, 1, 1, false},  // years apart are not the next day
        {2024, 12, 31, 2025, 1, 2, false},  // the year turned but a day was missed
        {2038, 1, 18, 2038, 1, 19, true},   // the last day of the 32-bit time_t
        {2038, 1, 19, 2038, 1, 20, true},   // and the first past it
        {2039, 12, 31, 2040, 1, 1, true},
        {2040, 2, 28, 2040, 2, 29, true},  // a leap day past 2038
        {2040, 2, 29, 2040, 3, 1, true},
        {2040, 2, 28, 2040, 3, 1, false},
        {2040, 12, 30, 2041, 1, 1, false},  // day 364 of 2040 is not its last
        {2040, 12, 31, 2041, 1, 1, true},
        {2099, 12, 31, 2100, 1, 1, true},
    };
    for (const auto& c : table) {
        PlayerInfoData p;
        setDate(c.lastYear, c.lastM, c.lastD);
        // The last sign-in is written straight into the fields; the clock was moved to that date
        // only to get its day number. A count of 2 makes the outcomes distinct: 3 when the run
        // goes on, 1 when it breaks.
        p.m_LastSignYear = c.lastYear;
        p.m_LastSignDaysInYear = Common::Time::GetCurrentDaysInYear();
        p.m_TotalSignTimes = 2;
        setDate(c.nowYear, c.nowM, c.nowD);
        // Asked before SignToday(), which replaces the last sign-in date this answer is based on.
        EXPECT_EQ(p.IsContinuousSign(), c.continuous) << c.lastYear << "-" << c.lastM << "-" << c.lastD;
        ASSERT_TRUE(p.SignToday());
        EXPECT_EQ(p.m_TotalSignTimes, c.continuous ? 3 : 1);
    }
}

// Dates past 2038 sign in as those of 2026 do: the same steps, years apart.
TEST_F(PlayerSignTest, CycleIn2040AsIn2026) {
    for (int year : {2026, 2040}) {
        SCOPED_TRACE(year);
        // Enough for the two years used here, neither of which is a century year.
        const bool leap = year % 4 == 0;
        // In the second round this loads the profile the first one saved, last signed on 1 January
        // 2027. That is not the day before 26 February 2040, so the cycle still opens at 1.
        auto p = start();
        run(*p, {
                    {year, 2, 26, true, 1},
                    {year, 2, 26, false, 1},
                    {year, 2, 27, true, 2},
                    {year, 2, 28, true, 3},
                    leap ? SignStep{year, 2, 29, true, 4} : SignStep{year, 3, 1, true, 4},
                    leap ? SignStep{year, 3, 2, true, 1} : SignStep{year, 3, 3, true, 1},  // a day missed
                    {year, 12, 31, true, 1},
                    {year + 1, 1, 1, true, 2},
                });
    }
}

// A date is told apart by its year as well as its day number. 10 March is day 68 in both 2023 and
// 2025, so comparing the day alone would refuse the later sign-in.
TEST_F(PlayerSignTest, SameDayOfALaterYearCanSignAgain) {
    setDate(2023, 3, 10);
    int day2023 = Common::Time::GetCurrentDaysInYear();
    setDate(2025, 3, 10);
    ASSERT_EQ(Common::Time::GetCurrentDaysInYear(), day2023) << "test dates must share the day of the year";

    auto p = start();
    setDate(2023, 3, 10);
    ASSERT_TRUE(p->SignToday());
    EXPECT_FALSE(p->IsTodaySignable());
    setDate(2025, 3, 10);
    EXPECT_TRUE(p->IsTodaySignable());
    EXPECT_TRUE(p->SignToday());
    // Two years lie between the sign-ins, so the cycle starts again instead of going to 2.
    EXPECT_EQ(p->m_TotalSignTimes, 1);
    EXPECT_EQ(p->m_LastSignYear, 2025);
}

TEST_F(PlayerSignTest, FreshProfileOnTheFirstOfJanuaryCanSign) {
    // The new profile's last sign-in is day 0 of 1988; day 0 of 2025 is a different day.
    auto p = start();
    setDate(2025, 1, 1);
    EXPECT_TRUE(p->IsTodaySignable());
    EXPECT_TRUE(p->SignToday());
    // A last sign-in in 1988 is not the day before, so the cycle opens at 1.
    EXPECT_EQ(p->m_TotalSignTimes, 1);
}

}  // namespace
