#pragma once

// Codes of the global game state; there is no 9.
enum GameStateCode {
    gsStart = 1,
    gsIntro = 2,
    gsPlaying = 3,
    gsPaused = 4,
    gsBossDown = 5,
    gsClearing = 6,
    gsPassed = 7,
    gsTankDown = 8,
    gsLost = 10,
};

// The running game's state, read by every gameplay object.
extern int gameState;
