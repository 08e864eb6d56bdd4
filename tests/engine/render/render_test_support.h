#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace eng::test {

// Collects log lines (and keeps them off stderr) for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        setLogQuiet(true);
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink(nullptr);
        setLogQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int countContaining(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

// Points the asset root at the render fixtures and leaves the shared caches empty before and after.
class RenderAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = FileUtils::shared().assetRoot();
        FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/render");
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
        AutoreleasePool::drain();
        AssetErrors::reset();
        setContentScale(1.0f);
    }
    void TearDown() override {
        SpriteFrameCache::shared().clear();
        TextureCache::shared().clear();
        AutoreleasePool::drain();
        AssetErrors::reset();
        setContentScale(1.0f);
        FileUtils::shared().setAssetRoot(savedRoot_);
    }

  private:
    std::string savedRoot_;
};

}  // namespace eng::test
