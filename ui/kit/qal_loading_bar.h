#pragma once
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// Horizontal gauge: a bar image cropped from the right to a fraction of its width, over an optional
// background image. Both are image files; an empty name leaves that image out.
class QalLoadingBar : public eng::Node {
  public:
    static QalLoadingBar* create(const std::string& backgroundFile, const std::string& barFile);
    bool InitWithParams(const std::string& backgroundFile, const std::string& barFile);

    // Fractions not above 0 show an empty bar; values above 1 are used as they are.
    void SetProcess(float fraction);

    eng::RefPtr<eng::Sprite> backgroundImage;
    eng::RefPtr<eng::Sprite> barImage;
    float fullWidth = 0;
};
