#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng::test {

// Points the asset root at the particle fixtures; leaves the texture cache and error count clean.
class ParticleAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = FileUtils::shared().assetRoot();
        FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/particle");
        TextureCache::shared().clear();
        AssetErrors::reset();
    }
    void TearDown() override {
        TextureCache::shared().clear();
        AutoreleasePool::drain();
        AssetErrors::reset();
        FileUtils::shared().setAssetRoot(savedRoot_);
    }

  private:
    std::string savedRoot_;
};

}  // namespace eng::test
