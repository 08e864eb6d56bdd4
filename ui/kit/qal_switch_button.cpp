/*
 * Keeps two images under one node and shows the one that matches isOpen. The listener registered
 * in init feeds the touch handlers, which pass through the Begin, Move, ReleaseUp and CancelUp
 * events to the callback. Only a release flips the state; a cancelled touch reports itself and
 * leaves the state alone.
 */
#include "ui/kit/qal_switch_button.h"

QalSwitchButton* QalSwitchButton::create(const std::string& openName, const std::string& closeName) {
    auto* button = new QalSwitchButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->SetOpenButton(openName);
    button->SetCloseButton(closeName);
    // Comes after both setters because placeImage does not touch visibility; this call hides the
    // close image.
    button->ChangeState(true);
    button->setAnchor({0.5f, 0.5f});
    button->autorelease();
    return button;
}

bool QalSwitchButton::init() {
    if (!Node::init()) return false;
    qalListenTouches(this);
    return true;
}

void QalSwitchButton::placeImage(eng::RefPtr<eng::Sprite>& slot, const std::string& frameName) {
    eng::Sprite* image = eng::Sprite::createWithFrameName(frameName);
    // Detaches the old image first: resetting the slot alone would leave it a child of the node.
    if (slot) slot->removeFromParent();
    slot.reset(image);
    // The image set last decides the content size.
    const eng::Size size = image->contentSize();
    setContentSize(size);
    image->setPosition(size.width * 0.5f, size.height * 0.5f);
    image->setAnchor({0.5f, 0.5f});
    addChild(image);
}

void QalSwitchButton::SetOpenButton(const std::string& name) {
    placeImage(openImage, name);
}

void QalSwitchButton::SetCloseButton(const std::string& name) {
    placeImage(closeImage, name);
}

void QalSwitchButton::ChangeState(bool open) {
    isOpen = open;
    if (openImage) openImage->setVisible(open);
    if (closeImage) closeImage->setVisible(!open);
}

void QalSwitchButton::SimulateTouchEvent(TouchEventType type) {
    qalNotifyTouch(touchCallback, this, type);
}

void QalSwitchButton::BeginEvent() {
    qalNotifyTouch(touchCallback, this, TouchBegin);
}
void QalSwitchButton::MoveEvent() {
    qalNotifyTouch(touchCallback, this, TouchMove);
}
void QalSwitchButton::ReleaseUpEvent() {
    ChangeState(!isOpen);
    qalNotifyTouch(touchCallback, this, TouchReleaseUp);
}
void QalSwitchButton::CancelUpEvent() {
    qalNotifyTouch(touchCallback, this, TouchCancelUp);
}

bool QalSwitchButton::OnTouchBegan(eng::Touch& touch) {
    if (!openImage) return false;
    eng::Vec2 local = convertToNodeSpace(touch.location);
    // The open image sets the touch area even while the close image shows: if it is 100 by 40,
    // local (99, 20) is claimed and (120, 20) is not.
    const eng::Size& size = openImage->contentSize();
    if (!eng::Rect(0, 0, size.width, size.height).contains(local)) return false;
    BeginEvent();
    return true;
}

void QalSwitchButton::OnTouchMove(eng::Touch&) {
    MoveEvent();
}

void QalSwitchButton::OnTouchEnd(eng::Touch&) {
    // Released anywhere: a claimed touch always toggles.
    ReleaseUpEvent();
}

void QalSwitchButton::OnTouchCancel(eng::Touch&) {
    CancelUpEvent();
}
