#pragma once
// Where the coin boxes of the dialogs and the upgrade screen write the balance, shared by the art and the
// layout. Points from the picture's bottom-left corner (y up).
#include "screens/hud/hud_slots.h"

namespace dialog_slots {

using hud_slots::Box;

// "coins_box_big.png": the balance is written centred on (w/2, h/2 - 15), in this slot, clear of the coin.
constexpr float kCoinsBoxW = 320, kCoinsBoxH = 100;
constexpr Box kCoinsSlot{70, 15, 180, 40};
constexpr float kCoinX = 38, kCoinR = 30;

}  // namespace dialog_slots
