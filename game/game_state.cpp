/*
 * Defines the one game-wide state number, which starts at zero.
 */
#include "game/game_state.h"

int gameState = 0;
