#pragma once
#include <string>

#include "engine/scene/sprite.h"

// The sprite type screens and bosses keep in typed lists; its creators hand back plain engine sprites.
class QalSprite : public eng::Sprite {
  public:
    static eng::Sprite* create(const std::string& file);
    static eng::Sprite* createWithSpriteFrameName(const std::string& frameName);
};
