#include <gtest/gtest.h>

#include "game/core/world.h"

namespace {

// A test that works the managers outside a game fills the loose world; the next test starts without it,
// whatever order the tests run in.
class DropLooseWorld : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { GameWorld::dropLoose(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DropLooseWorld);
    return true;
}();

}  // namespace
