// Every word the screens show, in one table so the wording can be read and changed in one place. Text
// images never carry a number that changes while playing; the fixed prices and days may appear.
#include <map>

#include "tools/assetgen/art_ui_kit.h"

namespace assetgen::ui {

namespace {

using Lines = std::vector<std::string>;

// The map is built on the first call and shared by every later one, so it is ready whenever
// another file asks, whatever order their statics are set up in. A key that holds a colon, such as
// weapon:laser or help:steer, names a piece of text instead of a whole picture.
const std::map<std::string, Lines>& table() {
    // Each string in a list is one line or label, and its order in the list is kept. The order of
    // the entries does not matter, but a key entered twice silently keeps only one of its lists.
    // Prices, rewards and stage numbers are typed in as plain text, so a change to the game's own
    // values does not reach them: UNLOCK FOR 40000 COINS has to be edited by hand.
    static const std::map<std::string, Lines> t = {
        // Shared buttons and the home screen.
        {"startgame_btn.png", {"START"}},
        {"mission_map_continue_btn.png", {"CONTINUE"}},
        {"home_logo.png", {"IRONHAIL"}},
        {"unlimited_btn.png", {"ENDLESS MODE"}},
        {"unlimited_btn_disabled.png", {"ENDLESS MODE"}},
        {"about_scene_text.png",
         {"IRONHAIL", "ONE TANK AGAINST THE SKY", "SIXTEEN STAGES, EIGHT BOSSES", "THANKS FOR PLAYING!"}},
        {"help:title", {"HOW TO PLAY"}},
        {"help:steer", {"DRAG ANYWHERE", "TO STEER YOUR TANK"}},
        {"help:fire", {"YOUR CANNON", "FIRES ON ITS OWN"}},
        {"help:skills", {"TAP A SKILL", "FOR A BIG HIT"}},
        {"help:coins", {"GRAB COINS AND", "SUPPLY BOXES"}},
        {"help:tap", {"TAP TO CONTINUE"}},
        {"home_logo.png:ribbon", {"TANK ASSAULT"}},
        // Options and dialogs.
        {"setting_text_music.png", {"MUSIC"}},
        {"setting_text_sound.png", {"SOUND"}},
        {"confirm_btn.png", {"OK"}},
        {"pop_up_text_upgrade_max.png", {"THIS WEAPON IS ALREADY", "AT ITS TOP LEVEL"}},
        {"gamepass_title_text_mission_complete.png", {"MISSION COMPLETE"}},
        {"gamepass_text_mission_complete.png", {"COINS EARNED"}},
        {"next_challenge_btn.png", {"NEXT MISSION"}},
        {"gamepass_title_text_mission_failure.png", {"MISSION FAILED"}},
        {"gamepass_text_mission_failure.png", {"UPGRADE YOUR TANK", "AND TRY AGAIN!"}},
        {"mission_map_upgrade_btn.png", {"UPGRADE"}},
        {"mission_map_tryagain_btn.png", {"TRY AGAIN"}},
        {"mission_map_quit_btn.png", {"QUIT"}},
        {"ticket_not_enough_text.png", {"NO SPINS LEFT", "COME BACK TOMORROW"}},
        {"lottery_congrat_title_text.png", {"CONGRATULATIONS!"}},
        {"lottery_description_text.png", {"YOU WON"}},
        {"pop_up_text_unlimited_mode.png", {"ENDLESS MODE OPENS", "ONCE YOU CLEAR STAGE 2"}},
        {"unlimited_title_text.png", {"RUN OVER"}},
        {"unlimited_description_text.png", {"COINS FROM THIS RUN"}},
        {"gamepass_quit_btn.png", {"QUIT"}},
        {"gamepass_try_again_btn.png", {"TRY AGAIN"}},
        {"autoupgrade_title_text.png", {"AUTO UPGRADE"}},
        {"pop_up_text_autoupgrade_coins.png", {"SPEND COINS TO UPGRADE", "YOUR CHEAPEST WEAPON?"}},
        {"lottery_each_item1.png", {"400 COINS"}},
        {"lottery_each_item2.png", {"1000 COINS"}},
        {"lottery_each_item3.png", {"2000 COINS"}},
        {"lottery_each_item4.png", {"10000 COINS"}},
        {"lottery_each_item5.png", {"30000 COINS"}},
        {"lottery_each_item6.png", {"SCATTER VOLLEY"}},
        {"lottery_each_item7.png", {"LIGHTNING STORM"}},
        {"lottery_each_item8.png", {"NUCLEAR BOMB"}},
        {"gaming_scene_offered_weapon1.png", {"NEW WEAPON", "SPREAD SHOT"}},
        {"gaming_scene_offered_weapon2.png", {"NEW WEAPON", "LASER BEAM"}},
        {"gaming_scene_offered_weapon3.png", {"NEW WEAPON", "HOMING MISSILES"}},
        // Stage map and stage info.
        {"mission_map_start_btn.png", {"START"}},
        {"not_open_description_text.png", {"CLEAR THE EARLIER STAGES", "TO OPEN THIS ONE"}},
        {"mission_map_pop_text1.png", {"STAGE 1: SUNSET COAST", "A JUNGLE CRAWLER", "HOLDS THE BEACH"}},
        {"mission_map_pop_text2.png", {"STAGE 2: STEEL CITY", "A WALKING GIANT", "STOMPS THE STREETS"}},
        {"mission_map_pop_text3.png", {"STAGE 3: FROST PEAKS", "AN ICE FORTRESS", "GUARDS THE PASS"}},
        {"mission_map_pop_text4.png", {"STAGE 4: IRON WORKS", "A WARSHIP SHELLS", "THE FACTORY YARD"}},
        {"mission_map_pop_text5.png", {"STAGE 5: GREEN HELL", "A ROTOR GUNSHIP", "HUNTS THE CANOPY"}},
        {"mission_map_pop_text6.png", {"STAGE 6: RED DUNES", "A SAND CRAWLER", "RULES THE DESERT"}},
        {"mission_map_pop_text7.png", {"STAGE 7: WIDE PLAINS", "A FACTORY TRAIN", "ROLLS ACROSS THE FIELDS"}},
        {"mission_map_pop_text8.png", {"STAGE 8: FIRE MOUNTAIN", "A LAVA TITAN", "WAKES IN THE CRATER"}},
        {"mission_map_pop_text9.png", {"STAGE 9: STORM COAST", "THE JUNGLE CRAWLER", "RETURNS, HARDER"}},
        {"mission_map_pop_text10.png", {"STAGE 10: NIGHT CITY", "THE WALKING GIANT", "RETURNS, HARDER"}},
        {"mission_map_pop_text11.png", {"STAGE 11: BLIZZARD RIDGE", "THE ICE FORTRESS", "RETURNS, HARDER"}},
        {"mission_map_pop_text12.png", {"STAGE 12: SMELTER", "THE WARSHIP", "RETURNS, HARDER"}},
        {"mission_map_pop_text13.png", {"STAGE 13: DEEP JUNGLE", "THE ROTOR GUNSHIP", "RETURNS, HARDER"}},
        {"mission_map_pop_text14.png", {"STAGE 14: SCORCHED SANDS", "THE SAND CRAWLER", "RETURNS, HARDER"}},
        {"mission_map_pop_text15.png", {"STAGE 15: BURNING FIELDS", "THE FACTORY TRAIN", "RETURNS, HARDER"}},
        {"mission_map_pop_text16.png", {"STAGE 16: THE CALDERA", "THE LAVA TITAN", "MAKES ITS LAST STAND"}},
        // Daily award, lottery and flip cards.
        {"dailyaward_title_text.png", {"DAILY REWARD"}},
        {"dailyaward_award_day1.png", {"DAY 1"}},
        {"dailyaward_award_day2.png", {"DAY 2"}},
        {"dailyaward_award_day3.png", {"DAY 3"}},
        {"dailyaward_award_day4.png", {"DAY 4"}},
        {"dailyaward_award_day5.png", {"DAY 5"}},
        {"claim_award_btn.png", {"CLAIM"}},
        {"dailyaward_claimed_sign.png", {"CLAIMED"}},
        {"lottery_background.png", {"LUCKY WHEEL", "FREE SPINS", "TICKETS"}},
        {"lottery_board_start.png", {"SPIN"}},
        {"flipaward_title_text.png", {"BONUS CARDS"}},
        {"flipaward_description.png", {"PICK ONE CARD"}},
        // In game.
        {"gaming_scene_highest_score.png", {"BEST"}},
        {"gaming_progress_boss_text.png", {"BOSS"}},
        {"unlimited_coins_display.png", {"RUN COINS"}},
        {"gaming_scene_upgrade_btn.png", {"UPGRADE"}},
        {"game_paused_title.png", {"GAME PAUSED"}},
        {"back_game_menu_btn.png", {"MAIN MENU"}},
        {"continue_game_btn.png", {"RESUME"}},
        // Upgrade scene and the tank unlock.
        {"upgrade_scene_top_banner.png", {"ARMORY"}},
        {"lottery_btn.png", {"LOTTERY"}},
        {"auto_upgrade_btn.png", {"AUTO UPGRADE"}},
        {"upgrade_max_title.png", {"MAX"}},
        {"upgrade_scene_tank_box_currentsign.png", {"IN USE"}},
        {"upgrade_scene_unlock_text_coins.png", {"UNLOCK FOR 40000 COINS"}},
        {"upgrade_scene_increase_text_tank2.png", {"TWIN DRONES, HOMING MISSILES", "AND THICKER ARMOUR"}},
        {"mission_map_unlock_btn.png", {"UNLOCK"}},
        {"weapon:spread", {"SPREAD"}},
        {"weapon:rockets", {"ROCKETS"}},
        {"weapon:laser", {"LASER"}},
        {"weapon:homing", {"HOMING"}},
        {"weapon:cannon", {"CANNON"}},
        {"tank:1", {"STRIKER"}},
        {"tank:2", {"GUARDIAN"}},
        {"tank:3", {"BRUISER"}},
    };
    // The map lives until the program ends and is const, so references into it, such as those
    // words() hands out, stay valid and cannot be used to change the wording.
    return t;
}

}  // namespace

// Looks a key up by exact match, including the .png ending and the case of the letters. The key
// tank:2 gives one line, GUARDIAN, while tank:4 gives an empty list. An unknown key raises no
// error and adds nothing to the table, so a caller must check for an empty list before it takes
// the first line.
const std::vector<std::string>& words(const std::string& frame) {
    // Static because a reference to it is returned: an ordinary local would be gone by the time
    // the caller read it.
    static const Lines kNone;
    auto it = table().find(frame);
    // Both choices are existing const lists, so the result is a reference to one of them and
    // nothing is copied. Writing a fresh Lines{} in place of kNone would turn the result into a
    // temporary and leave the caller with a dangling reference.
    return it == table().end() ? kNone : it->second;
}

// Gives the table's keys as copies the caller may keep or change. They come out in the map's
// sorted order, not the order written above: mission_map_pop_text10.png comes before
// mission_map_pop_text2.png, because the names are compared character by character. The keys with
// a colon are in the list too, so not every name returned is that of a picture file.
std::vector<std::string> wordedNames() {
    std::vector<std::string> names;
    // Bound by reference so that walking the table copies no lists; only the key is copied, into
    // the result.
    for (const auto& [name, lines] : table()) names.push_back(name);
    return names;
}

}  // namespace assetgen::ui
