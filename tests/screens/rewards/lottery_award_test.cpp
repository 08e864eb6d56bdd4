/*
 * Checks the lottery's lookups: which award a draw number selects, and the wheel angle, coins and
 * skill that belong to each award. The draw numbers are passed in rather than rolled, so the
 * results are exact.
 */
#include "screens/rewards/lottery_award.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(LotteryAwardTest, EveryDrawSelectsTheAwardOfItsRange) {
    std::map<int, int> count;
    // The draws run from 1 to kDrawEnd - 1, and the expected counts add up to 6859. The 3110 for
    // 2000 coins come from two ranges: 2100 to 5099 (3000 draws) and 6750 to 6859 (110).
    for (int r = 1; r < lottery::kDrawEnd; ++r) ++count[lottery::AwardForDraw(r)];
    const std::map<int, int> expected = {{Lottery400Coins, 99},    {Lottery1000Coins, 2000},
                                         {Lottery2000Coins, 3110}, {LotterySkill0, 500},
                                         {LotterySkill1, 550},     {LotterySkill2, 600}};
    EXPECT_EQ(count, expected) << "awards 4 and 5 and none never come up";
    // The edges of the ranges.
    const struct {
        int r;
        LotteryAward award;
    } edges[] = {
        {1, Lottery400Coins},     {99, Lottery400Coins},    {100, Lottery1000Coins}, {2099, Lottery1000Coins},
        {2100, Lottery2000Coins}, {5099, Lottery2000Coins}, {5100, LotterySkill2},   {5699, LotterySkill2},
        {5700, LotterySkill1},    {6249, LotterySkill1},    {6250, LotterySkill0},   {6749, LotterySkill0},
        {6750, Lottery2000Coins}, {6859, Lottery2000Coins}, {0, LotteryNone},        {6860, LotteryNone}};
    for (const auto& e : edges) EXPECT_EQ(lottery::AwardForDraw(e.r), e.award) << e.r;
}

TEST(LotteryAwardTest, EachAwardHasItsSectorAndPrize) {
    const struct {
        LotteryAward award;
        float angle;
        int coins, skill;
    } table[] = {
        {Lottery400Coins, 90, 400, -1}, {Lottery1000Coins, 0, 1000, -1}, {Lottery2000Coins, 225, 2000, -1},
        {LotterySkill0, 270, 0, 0},     {LotterySkill1, 180, 0, 1},      {LotterySkill2, 45, 0, 2},
        {LotteryNone, 0, 0, -1}};
    // A skill of -1 means none, because 0 is itself a skill. LotteryNone shares angle 0 with the
    // 1000 coins, so the angle alone cannot tell the two apart.
    for (const auto& t : table) {
        SCOPED_TRACE(int(t.award));
        EXPECT_EQ(lottery::AngleOf(t.award), t.angle);
        EXPECT_EQ(lottery::CoinsOf(t.award), t.coins);
        EXPECT_EQ(lottery::SkillOf(t.award), t.skill);
    }
}

}  // namespace
