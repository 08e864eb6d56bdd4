/*
 * Rebuilds a row of digit sprites whenever the number changes. setNum splits the number into
 * digits, measures the spacing from the frame of digit 0, then places one sprite per digit at the
 * x that digitX gives for the alignment.
 */
#include "ui/kit/qal_label_png.h"

#include <algorithm>

namespace {
// The stage-number digits are spaced wider than the others.
constexpr const char* kWideStepPrefix = "level_digit";
constexpr float kStepOfWidth = 0.25f;
constexpr float kWideStepFactor = 2.2f;
constexpr int kProbeZ = 0;
constexpr int kDigitZ = 9;
}  // namespace

QalLabelPng* QalLabelPng::labelWithPngName(const std::string& prefix, QallabelPng_type type) {
    auto* label = new QalLabelPng();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->pngName = prefix;
    // No accepted number equals -1, so the first setNum draws even for 0.
    label->currentNum = -1;
    label->labelType = type;
    label->setAnchor({0, 0});
    label->autorelease();
    return label;
}

std::string QalLabelPng::digitFrame(int digit) const {
    return pngName + std::to_string(digit) + ".png";
}

float QalLabelPng::digitX(size_t i, size_t n, float step) const {
    float fi = static_cast<float>(i);
    switch (labelType) {
        case labelPng_center: {
            // An even count straddles the origin: 4 digits start at -1.5 steps, 3 digits at -1.
            float half = static_cast<float>(n / 2);
            float first = n % 2 == 1 ? -half * step : -(half - 0.5f) * step;
            return first + fi * step;
        }
        case labelPng_right:
            return -static_cast<float>(n - 1 - i) * step;
        case labelPng_left:
        default:
            return fi * step;
    }
}

void QalLabelPng::setNum(int n) {
    if (n == currentNum || n < 0) return;
    removeAllChildren(true);
    currentNum = n;

    digitValues.clear();
    // Yields the lowest digit first, hence the reverse; 0 gives no digits at all.
    for (int rest = n; rest > 0; rest /= 10) digitValues.push_back(rest % 10);
    std::reverse(digitValues.begin(), digitValues.end());

    // Digit 0 measures the step; for n = 0 it is also the digit shown.
    eng::Sprite* probe = eng::Sprite::createWithFrameName(digitFrame(0));
    probe->setPosition(0, 0);
    addChild(probe, kProbeZ);
    digitSprites.assign(std::max<size_t>(digitValues.size(), 1), nullptr);
    digitSprites[0].reset(probe);
    // digitSprites[0] still holds the probe, so its width can be read below after it has left the
    // tree.
    if (n != 0) removeAllChildren(true);

    // A frame 40 wide gives a step of 10, or 22 with the wide prefix.
    float step = probe->contentSize().width * kStepOfWidth;
    if (pngName == kWideStepPrefix) step *= kWideStepFactor;

    const size_t count = digitValues.size();
    auto place = [&](size_t i) {
        eng::Sprite* digit = eng::Sprite::createWithFrameName(digitFrame(digitValues[i]));
        digit->setPosition(digitX(i, count, step), 0);
        addChild(digit, kDigitZ);
        digitSprites[i].reset(digit);
    };
    // place writes to the digit's own slot, so digitSprites stays in reading order whichever way
    // the loop runs.
    if (labelType == labelPng_right) {
        for (size_t i = count; i-- > 0;) place(i);
    } else {
        for (size_t i = 0; i < count; ++i) place(i);
    }
}
