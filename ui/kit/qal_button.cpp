/*
 * Shows up to three stacked images as one button and turns touches into callbacks. create fixes
 * the naming mode and sets the images; after that the OnTouch methods scale the press target and
 * pass through the virtual event methods to the one stored callback. Touches depend on the normal
 * image, whose size gives the hit area.
 */
#include "ui/kit/qal_button.h"

namespace {
constexpr float kPressScale = 1.1f;
}

QalButton* QalButton::create(const std::string& normalName, const std::string& pressedName,
                             const std::string& hoverName, bool useFrameNames) {
    auto* button = new QalButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    // Must precede the setters, since makeImage reads it to choose between frame and file.
    button->useFrameNames = useFrameNames;
    button->SetNormalButton(normalName);
    button->SetPressedButton(pressedName);
    button->SetHoverButton(hoverName);
    button->setAnchor({0.5f, 0.5f});
    button->autorelease();
    return button;
}

bool QalButton::init() {
    if (!Node::init()) return false;
    qalListenTouches(this);
    return true;
}

eng::Sprite* QalButton::makeImage(const std::string& name) const {
    return useFrameNames ? eng::Sprite::createWithFrameName(name) : eng::Sprite::create(name);
}

void QalButton::placeImage(eng::RefPtr<eng::Sprite>& slot, eng::Sprite* image) {
    // A replaced image must not stay drawn under the new one.
    if (slot) slot->removeFromParent();
    slot.reset(image);
    const eng::Size& size = contentSize();
    image->setPosition(size.width * 0.5f, size.height * 0.5f);
    image->setAnchor({0.5f, 0.5f});
    addChild(image);
}

void QalButton::SetNormalButton(const std::string& name) {
    eng::Sprite* image = makeImage(name);
    // The size has to be set first, because placeImage centres the image on it.
    setContentSize(image->contentSize());
    placeImage(normalImage, image);
}

void QalButton::SetPressedButton(const std::string& name) {
    if (name.empty()) return;
    placeImage(pressedImage, makeImage(name));
}

void QalButton::SetHoverButton(const std::string& name) {
    if (name.empty()) return;
    placeImage(hoverImage, makeImage(name));
}

// Reaches the images present now; one set later keeps its own opacity.
void QalButton::setOpacity(uint8_t value) {
    if (normalImage) normalImage->setOpacity(value);
    if (hoverImage) hoverImage->setOpacity(value);
    if (pressedImage) pressedImage->setOpacity(value);
}

// Calls the callback directly, so overrides of BeginEvent and the other event methods do not run.
void QalButton::SimulateTouchEvent(TouchEventType type) {
    qalNotifyTouch(touchCallback, this, type);
}

void QalButton::BeginEvent() {
    qalNotifyTouch(touchCallback, this, TouchBegin);
}
void QalButton::MoveEvent() {
    qalNotifyTouch(touchCallback, this, TouchMove);
}
void QalButton::ReleaseUpEvent() {
    qalNotifyTouch(touchCallback, this, TouchReleaseUp);
}
void QalButton::CancelUpEvent() {
    qalNotifyTouch(touchCallback, this, TouchCancelUp);
}

bool QalButton::hits(const eng::Touch& touch) const {
    if (!normalImage) return false;
    eng::Vec2 local = convertToNodeSpace(touch.location);
    const eng::Size& size = normalImage->contentSize();
    return eng::Rect(0, 0, size.width, size.height).contains(local);
}

eng::Node* QalButton::pressTarget() {
    if (scaleWholeButton) return this;
    return normalImage.get();
}

bool QalButton::OnTouchBegan(eng::Touch& touch) {
    if (!hits(touch)) return false;
    if (autoScale) {
        if (eng::Node* target = pressTarget()) target->setScale(kPressScale);
    }
    BeginEvent();
    return true;
}

void QalButton::OnTouchMove(eng::Touch&) {
    MoveEvent();
}

void QalButton::OnTouchEnd(eng::Touch& touch) {
    if (autoScale) {
        // The resting scale is taken to be 1; a target given another scale does not get it back.
        if (eng::Node* target = pressTarget()) target->setScale(1.0f);
    }
    // Only a release over the image counts as a click; elsewhere the scale resets and no callback
    // runs.
    if (hits(touch)) ReleaseUpEvent();
}

void QalButton::OnTouchCancel(eng::Touch&) {
    // The press scale is left alone here; the next release restores it.
    CancelUpEvent();
}
