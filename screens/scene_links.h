#pragma once
#include "engine/scene/scene.h"

// The one scene the screens open but cannot build: the game scene sits above them and installs its
// maker here.
namespace SceneLinks {

using Maker = eng::Scene* (*)();
void setGameSceneMaker(Maker maker);
// A fresh game scene for the stage chosen in UIEventData; null, with a log line, when none is installed.
eng::Scene* newGameScene();

}  // namespace SceneLinks
