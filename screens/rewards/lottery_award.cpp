/*
 * Maps a draw to its prize, and a prize to its wheel angle, its coins and its skill. AwardForDraw
 * comes first; the other three are lookups on its result that keep no state.
 */
#include "screens/rewards/lottery_award.h"

namespace lottery {

LotteryAward AwardForDraw(int r) {
    if (r >= 1 && r < 100) return Lottery400Coins;
    if (r >= 100 && r < 2100) return Lottery1000Coins;
    // 2000 coins has two bands, 3000 draws plus the 110 from 6750 to 6859, so 3110 of the 6859
    // valid draws give it.
    if ((r >= 2100 && r < 5100) || (r >= 6750 && r < kDrawEnd)) return Lottery2000Coins;
    if (r >= 5100 && r < 5700) return LotterySkill2;
    if (r >= 5700 && r < 6250) return LotterySkill1;
    if (r >= 6250 && r < 6750) return LotterySkill0;
    return LotteryNone;
}

float AngleOf(LotteryAward award) {
    switch (award) {
        case Lottery400Coins:
            return 90;
        case Lottery1000Coins:
            return 0;
        case Lottery2000Coins:
            return 225;
        case LotterySkill0:
            return 270;
        case LotterySkill1:
            return 180;
        case LotterySkill2:
            return 45;
        default:
            return 0;
    }
}

int CoinsOf(LotteryAward award) {
    switch (award) {
        case Lottery400Coins:
            return 400;
        case Lottery1000Coins:
            return 1000;
        case Lottery2000Coins:
            return 2000;
        case Lottery10000Coins:
            return 10000;
        case Lottery30000Coins:
            return 30000;
        default:
            return 0;
    }
}

int SkillOf(LotteryAward award) {
    switch (award) {
        case LotterySkill0:
            return 0;
        case LotterySkill1:
            return 1;
        case LotterySkill2:
            return 2;
        default:
            // -1 and not 0, because 0 is a skill of its own.
            return -1;
    }
}

}  // namespace lottery
