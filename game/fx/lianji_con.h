#pragma once
#include "engine/base/ref.h"
#include "engine/scene/sprite.h"

class QalLabelPng;

// The kill combo in the upper right corner: counts kills in quick succession and hides once the player
// stops scoring for a while. One per game.
class LianJiCon {
  public:
    static LianJiCon* shared();
    // Removes both nodes and deletes the counter; the next shared() builds a fresh one.
    static void clear();
    // True while the current world has a counter (without creating one).
    static bool exists();
    bool init();

    void killEnemy();
    void update(float dt);

    int getLIanJICount() const { return LIanJICount; }
    void setLIanJICount(int v) { LIanJICount = v; }
    float getLIanJITime() const { return LIanJITime; }
    void setLIanJITime(float v) { LIanJITime = v; }
    float getLianjiTimeLimit() const { return LianjiTimeLimit; }
    void setLianjiTimeLimit(float v) { LianjiTimeLimit = v; }

    int LIanJICount = 0;
    float LIanJITime = 0;
    float LianjiTimeLimit = 0;
    eng::RefPtr<eng::Sprite> caption;
    eng::RefPtr<QalLabelPng> countLabel;

  private:
    LianJiCon() = default;
};
