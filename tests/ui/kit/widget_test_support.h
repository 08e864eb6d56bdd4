#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"
#include "ui/kit/qal_plist_loader.h"

namespace widgets_test {

// A frame of one solid colour, registered under `name` in the shared frame cache.
inline eng::SpriteFrame* addSolidFrame(const std::string& name, int w, int h,
                                       eng::Color4B c = {255, 255, 255, 255}) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    eng::SpriteFrame* frame = eng::SpriteFrame::createWhole(eng::Texture::createFromRGBA(w, h, px.data()));
    eng::SpriteFrameCache::shared().addFrame(name, frame);
    return frame;
}

// Points the asset root at the widget fixtures; leaves the caches, the sheet loader and the asset error
// counter empty before and after.
class WidgetAssets {
  public:
    WidgetAssets() {
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/widgets");
        reset();
    }
    ~WidgetAssets() {
        reset();
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
    }
    WidgetAssets(const WidgetAssets&) = delete;
    WidgetAssets& operator=(const WidgetAssets&) = delete;

  private:
    static void reset() {
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        eng::SpriteFrameCache::shared().clear();
        eng::TextureCache::shared().clear();
        eng::AutoreleasePool::drain();
        eng::AssetErrors::reset();
        eng::setContentScale(1.0f);
    }
    std::string savedRoot_;
};

// Collects log lines (kept off stderr) while alive.
class LogLines {
  public:
    LogLines() {
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> containing(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;
};

}  // namespace widgets_test
