#pragma once

// Where the in-game screens lead when a game is left. The home screen and the stage map are not built
// yet, so for now every way out starts a game again.
namespace IngameFlow {

// Replaces the running scene with a new game of a 0-based stage index (99: an unlimited run).
void StartStage(int stageIndex);
// Leaves the game for the home screen; until it exists, the same stage starts afresh.
void GoHome();

}  // namespace IngameFlow
