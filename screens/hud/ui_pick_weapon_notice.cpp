/*
 * Shows a weapon picture through one timed sequence of 0.5 + 1.5 + 0.5 = 2.5 seconds and then
 * reports its end. PictureFor both picks the frame and decides whether a notice can exist at all.
 * The sequence ends in WeaponDialogOver, which may also be called earlier.
 */
#include "screens/hud/ui_pick_weapon_notice.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"

UIPickWeaponNotice* UIPickWeaponNotice::create(const std::string& name, std::function<void()> onOver) {
    return eng::createWith<UIPickWeaponNotice>(name, std::move(onOver));
}

const char* UIPickWeaponNotice::PictureFor(const std::string& name) {
    if (name == "ball") return "gaming_scene_offered_weapon1.png";
    if (name == "laser") return "gaming_scene_offered_weapon2.png";
    if (name == "track") return "gaming_scene_offered_weapon3.png";
    return nullptr;
}

bool UIPickWeaponNotice::init(const std::string& name, std::function<void()> onOver) {
    if (!Layer::init()) return false;
    const char* frame = PictureFor(name);
    if (!frame) return false;
    // No size and no listener: the game below keeps every touch.
    setContentSize({0, 0});
    // Stored only after the checks, so a notice that fails to start does not report an end.
    m_OnOver = std::move(onOver);
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    m_Picture.reset(eng::Sprite::createWithFrameName(frame));
    m_Picture->setAnchor({0.5f, 0.5f});
    m_Picture->setPosition(o + eng::Vec2(v.width - 420, v.height * 0.5f));
    m_Picture->setOpacity(0);
    addChild(m_Picture.get());
    m_Picture->runAction(eng::Sequence::create({eng::FadeIn::create(kFadeIn), eng::Delay::create(kStay),
                                                eng::FadeOut::create(kFadeOut),
                                                eng::Call::create([this] { WeaponDialogOver(); })}));
    return true;
}

void UIPickWeaponNotice::WeaponDialogOver() {
    std::function<void()> onOver = std::move(m_OnOver);
    // A moved-from std::function has no guaranteed state; emptying it makes a second call find
    // nothing to run.
    m_OnOver = nullptr;
    // Removal can drop the last reference; this one keeps the object alive until the function
    // returns.
    eng::RefPtr<UIPickWeaponNotice> keep(this);
    if (parent()) removeFromParent(true);
    if (onOver) onOver();
}
