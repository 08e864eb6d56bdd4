#pragma once

// The prizes of the lottery wheel. 4 and 5 have sectors on the wheel but are never drawn.
enum LotteryAward {
    LotteryNone = 0,
    Lottery400Coins = 1,
    Lottery1000Coins = 2,
    Lottery2000Coins = 3,
    Lottery10000Coins = 4,
    Lottery30000Coins = 5,
    LotterySkill0 = 6,
    LotterySkill1 = 7,
    LotterySkill2 = 8,
};

namespace lottery {

// The draw r runs from 1 up to, not including, this bound.
constexpr int kDrawEnd = 6860;

// The award a draw r in [1, kDrawEnd) selects.
LotteryAward AwardForDraw(int r);
// The wheel rotation (clockwise degrees) that brings the award's sector under the pointer.
float AngleOf(LotteryAward award);
// Coins of a coin award, else 0.
int CoinsOf(LotteryAward award);
// The skill one use of which the award gives, else -1.
int SkillOf(LotteryAward award);

}  // namespace lottery
