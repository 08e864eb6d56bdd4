#pragma once
// Where the award cards and the lottery board write their amounts and counters, shared by the art and the
// layout. Points from the picture's bottom-left corner (y up).
#include "screens/hud/hud_slots.h"

namespace reward_slots {

using hud_slots::Box;

// "dailyaward_award_day%d.png" and the flip cards: the amount is written centred on (w/2, h/2 - 70) on a day
// card and on (w/2, h/4) on a flip card, both in this plate.
constexpr float kCardW = 190, kCardH = 260;
constexpr Box kCardPlate{18, 36, 154, 48};

// "lottery_background.png": the spins and free spins are written centred on (w - 150, 70) and
// (w - 150, 150), each on its plate.
constexpr float kBoardW = 1020, kBoardH = 600;
constexpr Box kSpinsPlate{kBoardW - 230, 42, 160, 56};
constexpr Box kFreeSpinsPlate{kBoardW - 230, 122, 160, 56};

}  // namespace reward_slots
