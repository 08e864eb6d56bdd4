#pragma once
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The short in-game notice of a weapon picked up: its picture fades in at the right of the screen,
// stays a moment, fades out and the notice removes itself. It takes no touches.
class UIPickWeaponNotice : public eng::Layer {
  public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kStay = 1.5f;
    static constexpr float kFadeOut = 0.5f;

    // `name` is "ball", "laser" or "track"; null for any other name. `onOver` runs when it goes.
    static UIPickWeaponNotice* create(const std::string& name, std::function<void()> onOver);
    bool init(const std::string& name, std::function<void()> onOver);

    // Removes the notice (also when it is cut short) and tells whoever opened it, once.
    void WeaponDialogOver();

    // Frame of a weapon name, or null.
    static const char* PictureFor(const std::string& name);

    eng::RefPtr<eng::Sprite> m_Picture;

  private:
    // A notice is made only for a weapon; the layer's bare init() is not for it.
    using Layer::init;
    std::function<void()> m_OnOver;
};
