#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "game/pickups/box.h"

// The supply boxes of a game: it moves them, hands their effect to the game when the tank touches one,
// and removes those that drift far off.
class BoxCon {
  public:
    static constexpr float kBoxRadius = 70;

    // Created empty on first use; every call makes sure the box sheet is loaded.
    static BoxCon* shared();

    // A box of a kind at a place, on the game scene; the caller may hang it under a carrier. Null for
    // a kind outside 0 to 9.
    Box* spwanBox(int kind, Vec2 position);
    void update(float dt);
    void erase(Box* box);
    void erase(int index);
    // Erases every box (the game is over).
    void clear();

    // What touching a box of `kind` does, through the game scene.
    static void applyEffect(int kind);

    std::vector<eng::RefPtr<Box>> boxes;

  private:
    BoxCon() = default;
};
