#pragma once
#include "engine/scene/node.h"

namespace eng {

// The root of what the director shows; its content size is the visible size.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

// A full-screen node positioned by its origin (anchor 0,0).
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace eng
