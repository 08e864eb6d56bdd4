#pragma once
#include <vector>

#include "engine/base/math.h"

class QalButton;
class UIGameSceneLayer;

namespace eng {
class Node;
}

namespace autoplay {

// Finds what a person would tap to get on with the game when something covers it: the help picture,
// the pause layer, a result or notice dialog, the upgrade screen before a game. The modal layers are the
// HUD's children at or above its help depth and whatever the scene draws above the HUD; their buttons are
// found by walking them. The button that goes back into the game wins (continue, confirm); null when nothing
// modal is up.
QalButton* findModalButton(eng::Node* scene, UIGameSceneLayer* hud);

// Every button under a node, in drawing order.
void collectButtons(eng::Node* root, std::vector<QalButton*>& out);

// The screen point at the middle of a button's image.
eng::Vec2 buttonCentre(const QalButton* button);
// Whether a screen point lies on a button's image.
bool buttonContains(const QalButton* button, eng::Vec2 point);

}  // namespace autoplay
