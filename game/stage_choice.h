#pragma once

// The stage chosen before a game (the 0-based index of the UI flags, 99 for unlimited mode) turned into
// the global context's scene, level and mode. False when the UI flags are not registered.
bool ApplyStageChoice();
