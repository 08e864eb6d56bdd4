/*
 * Keeps the mark's visibility equal to the focus flag, whichever is set first, and answers hit
 * tests, with true by default.
 */
#include "ui/kit/qal_focus_point.h"

QalFocusPoint* QalFocusPoint::create() {
    return eng::createWith<QalFocusPoint>();
}

void QalFocusPoint::SetMark(eng::Node* mark) {
    mark_ = mark;
    if (mark) mark->setVisible(focused_);
}

bool QalFocusPoint::Hits(eng::Vec2 world) const {
    return hits_ ? hits_(world) : true;
}

void QalFocusPoint::SetFocused(bool focused) {
    focused_ = focused;
    if (eng::Node* m = mark_.get()) m->setVisible(focused);
}
