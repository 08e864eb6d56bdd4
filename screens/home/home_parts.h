#pragma once
#include "engine/scene/sprite.h"

namespace home_parts {

// Centres a full-screen picture and, on a screen wider than the picture was painted for, enlarges it
// just enough to leave no bare edge.
void coverScreen(eng::Sprite* picture);

}  // namespace home_parts
