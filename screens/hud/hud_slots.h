#pragma once
// Where the HUD writes numbers on its pictures, shared by the art and the layout so each number lands in
// the place drawn for it. Points from the picture's bottom-left corner (y up, as nodes are placed).
namespace hud_slots {

struct Box {
    float x, y, w, h;
    constexpr bool contains(const Box& b) const {
        return b.x >= x && b.y >= y && b.x + b.w <= x + w && b.y + b.h <= y + h;
    }
};

// "unlimited_coins_display.png": the run's coins are written centred on (w/2, h/2 - 45), in this slot.
constexpr float kRunCoinsW = 300, kRunCoinsH = 140;
constexpr Box kRunCoinsSlot{24, 6, 252, 38};

// "skill_btn%d.png": the remaining uses are written centred on (w/2, 35) in a game and on (w/2, 25) on the
// upgrade screen, both on this plate.
constexpr float kSkillButtonW = 130, kSkillButtonH = 130;
constexpr Box kSkillPlate{35, 8, 60, 46};

// "gaming_scene_highest_score.png": the best is written beside it with its middle at h/2 - 15; the
// word stands on the digits' baseline, the bottom of the 32-point digit row.
constexpr float kBestW = 150, kBestH = 80;
constexpr float kBestBaseline = kBestH / 2 - 15 - 16;

}  // namespace hud_slots
