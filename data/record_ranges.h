#pragma once
#include <climits>

// The values a saved profile can hold. A stored value outside its range is treated like one that
// fails its digest: the record falls back to its defaults.
namespace records {

struct Range {
    int lo;
    int hi;
    constexpr bool contains(int v) const { return v >= lo && v <= hi; }
};

// Coin sums stop at the largest int, so a full purse is a value a player can reach.
inline constexpr int kMaxMoney = INT_MAX;
inline constexpr int kStages = 16;

inline constexpr Range kMoney{0, kMaxMoney};
inline constexpr Range kProgress{1, kStages};
inline constexpr Range kSignYear{1900, 9999};
inline constexpr Range kSignDay{0, 365};
inline constexpr Range kSignTimes{0, 5};
inline constexpr Range kLotteryTime{0, INT_MAX};
inline constexpr Range kFlag{0, 1};
inline constexpr Range kWeaponLevel{0, 3};
inline constexpr Range kSkillCount{0, 9999};
inline constexpr Range kTank{0, 2};

}  // namespace records
