/*
 * Holds callback and sender in locals during the call, since the callback may be the sender's own
 * member.
 */
#include "ui/kit/qal_touch.h"

#include "engine/base/ref.h"
#include "engine/scene/node.h"

void qalNotifyTouch(const QalTouchCallback& callback, eng::Node* sender, TouchEventType type) {
    if (!callback) return;
    QalTouchCallback call = callback;
    eng::RefPtr<eng::Node> keep(sender);
    call(sender, type);
}
