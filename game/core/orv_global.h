#pragma once
#include "engine/scene/node.h"

using eng::Size;
using eng::Vec2;

// Process-wide context of the running game: screen geometry (read once), scene, level, mode, difficulty.
class OrvGlobal : public eng::Node {
  public:
    static OrvGlobal* shared();
    bool init() override;

    Size visibleSize;
    Vec2 visibleOrigin;
    Vec2 screenCenter;
    int sceneId = 0;
    int levelId = 0;
    float difficulty = 0;
    bool isUnlimited = false;

    // Does a point moving by `move` this step meet an ellipse (semi-axes a, b, rotated by angleDeg) that
    // moves by `ellipseMove`? On a hit, t is the fraction of the step at which they meet (0 if the point
    // starts inside).
    static bool movingPointHitMovingEllipse(Vec2& start, Vec2& move, Vec2& centre, float a, float b,
                                            float angleDeg, Vec2& ellipseMove, float& t);
};
