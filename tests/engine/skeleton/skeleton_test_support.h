#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/render/render_test_support.h"

namespace eng::test {

// Asset root at the skeleton fixtures, empty texture cache and error counter around each test.
class SkeletonAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = FileUtils::shared().assetRoot();
        FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/skeleton");
        TextureCache::shared().clear();
        AutoreleasePool::drain();
        AssetErrors::reset();
    }
    void TearDown() override {
        TextureCache::shared().clear();
        AutoreleasePool::drain();
        AssetErrors::reset();
        FileUtils::shared().setAssetRoot(savedRoot_);
    }

    // The test figure: root, body (standing up at (100, 50)), arm (pointing right from the body's top),
    // gun (at the arm's end, scaled 2), and the boxes body_box and gun_box.
    SkeletonDataPtr loadFigure(float scale = 1) {
        SkeletonDataPtr d = SkeletonJson::load("figure.json", "figure.atlas", scale);
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(AssetErrors::count(), 0);
        return d;
    }

  private:
    std::string savedRoot_;
};

}  // namespace eng::test
