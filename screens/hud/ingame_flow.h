#pragma once

// Where the screens lead: one function per destination, so no screen builds another screen's scene
// by hand.
namespace IngameFlow {

// Replaces the running scene with a new game of a 0-based stage index (99: an unlimited run).
void StartStage(int stageIndex);
// The home screen (until it exists, the stored stage starts afresh).
void GoHome();
// The stage map (until it exists, the home screen).
void GoMap();
// The weapon-upgrade scene outside a game, for the stored stage.
void GoUpgrade();

}  // namespace IngameFlow
