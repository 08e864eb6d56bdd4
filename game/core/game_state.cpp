/*
 * Defines the one global state code, starting at 0, outside GameStateCode.
 */
#include "game/core/game_state.h"

int gameState = 0;
