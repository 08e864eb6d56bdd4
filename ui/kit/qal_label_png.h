#pragma once
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// Alignment of a digit label around its origin.
enum QallabelPng_type {
    labelPng_left = 0,    // first digit at the origin
    labelPng_center = 1,  // digits centred on the origin
    labelPng_right = 2,   // last digit at the origin
};

// A non-negative number drawn with one atlas frame per digit, named "<prefix><digit>.png".
class QalLabelPng : public eng::Layer {
  public:
    static QalLabelPng* labelWithPngName(const std::string& prefix, QallabelPng_type type);

    // Redraws only when n differs from the number shown; negative numbers are ignored.
    void setNum(int n);

    int getCurrentNum() const { return currentNum; }
    QallabelPng_type getLabelType() const { return labelType; }
    const std::string& getPngName() const { return pngName; }
    // Digits of the shown number, most significant first (empty for 0).
    const std::vector<int>& getDigitValues() const { return digitValues; }
    // The sprites shown, by digit index (for 0, the single "0").
    const std::vector<eng::RefPtr<eng::Sprite>>& getDigitSprites() const { return digitSprites; }

  private:
    std::string digitFrame(int digit) const;
    // Centre x of digit i of n, with step s.
    float digitX(size_t i, size_t n, float step) const;

    std::string pngName;
    std::vector<eng::RefPtr<eng::Sprite>> digitSprites;
    std::vector<int> digitValues;
    int currentNum = -1;
    QallabelPng_type labelType = labelPng_left;
};
