#pragma once
#include "engine/scene/label_atlas.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// Pieces the in-game layers share.
namespace hud_parts {

// The digit font of every in-game number.
constexpr const char* kDigitFont = "ui/labelatlasimg.png.webp";
constexpr float kDigitWidth = 24;
constexpr float kDigitHeight = 32;

eng::LabelAtlas* makeDigits(int value);
void setDigits(eng::LabelAtlas* label, int value);
// The dark veil of a modal layer: covers the visible screen, opacity 200.
eng::Sprite* makeMask();
// A listener on `node` that claims and swallows every touch, so nothing drawn below it gets one.
void swallowAllTouches(eng::Node* node);
void playClick();

}  // namespace hud_parts
