#pragma once
// Where the upgrade screen writes numbers and badges on its pictures, shared by the art and the layout so
// each lands in the place drawn for it. Points from the picture's bottom-left corner (y up).
#include "screens/hud/hud_slots.h"

namespace upgrade_slots {

using hud_slots::Box;

// "upgrade_items%d_%d.png": the power the next level adds, or the MAX word, is written centred in this
// slot, right of the three level pips.
constexpr float kItemW = 230, kItemH = 160;
constexpr Box kGainSlot{118, 18, 94, 30};
constexpr float kPipY = kGainSlot.y + kGainSlot.h / 2;
constexpr float kPipX0 = 30, kPipStep = 34, kPipW = 28;
// The MAX word fits the slot it is written in.
constexpr float kMaxTitleW = 88, kMaxTitleH = 28;

// "upgrade_scene_tank%d.png": the battle power starts at (w/2, 20) on the strip at the card's foot; the
// name is written in the band at its top, under the "in use" badge that sits on the card's top edge.
constexpr float kTankW = 220, kTankH = 200;
constexpr Box kPowerStrip{18, 6, 184, 32};
constexpr Box kTankName{20, 144, 180, 32};
// The badge's middle above the card's middle, and its largest pulse.
constexpr float kSignRise = kTankH / 2 + 4;
constexpr float kSignW = 120, kSignH = 48, kSignMaxScale = 0.95f;
// The selection frames stand out around the card far enough that their border leaves the strip clear.
constexpr float kTankBoxW = 240, kTankBoxH = 228;

// "upgrade_platform.png": tall enough that the tank on its top edge stands clear of the skill buttons
// centred on its bottom edge; the tank's wheels rest on the deck drawn kDeckDepth below the top.
constexpr float kPlatformW = 460, kPlatformH = 170;
constexpr float kDeckDepth = 80;

}  // namespace upgrade_slots
