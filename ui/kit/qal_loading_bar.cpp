/*
 * Shows progress by narrowing the bar sprite's texture rectangle, so the picture is cut off rather
 * than squeezed. InitWithParams measures the uncropped width once, and SetProcess derives every
 * later crop from it.
 */
#include "ui/kit/qal_loading_bar.h"

QalLoadingBar* QalLoadingBar::create(const std::string& backgroundFile, const std::string& barFile) {
    auto* bar = new QalLoadingBar();
    if (!bar->init() || !bar->InitWithParams(backgroundFile, barFile)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool QalLoadingBar::InitWithParams(const std::string& backgroundFile, const std::string& barFile) {
    if (!backgroundFile.empty()) {
        backgroundImage.reset(eng::Sprite::create(backgroundFile));
        setContentSize(backgroundImage->contentSize());
        backgroundImage->setAnchor({0, 0});
        addChild(backgroundImage.get());
    }
    if (!barFile.empty()) {
        barImage.reset(eng::Sprite::create(barFile));
        barImage->setAnchor({0, 0});
        addChild(barImage.get());
        fullWidth = barImage->contentSize().width;
    }
    setAnchor({0.5f, 0.5f});
    // Runs after fullWidth is known, so the gauge starts full.
    SetProcess(1);
    return true;
}

void QalLoadingBar::SetProcess(float fraction) {
    if (!(fraction > 0)) fraction = 0;  // also catches NaN
    if (!barImage) return;
    eng::Rect rect = barImage->textureRect();
    // Based on the stored width because the current rect may already be cropped: at width 200, 0.5
    // then 0.25 gives 100 then 50, not 25.
    rect.size.width = fullWidth * fraction;
    barImage->setTextureRect(rect, barImage->isTextureRectRotated(), rect.size);
}
