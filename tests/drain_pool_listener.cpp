#include <gtest/gtest.h>

#include "engine/base/ref.h"

namespace {

// Tests create autoreleased objects outside any tick; drop them after each test as a frame end would.
class DrainPool : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { eng::AutoreleasePool::drain(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPool);
    return true;
}();

}  // namespace
