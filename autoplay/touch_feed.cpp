/*
 * Turns touches and the back key into InputEvents and hands them to the director's input
 * dispatcher. The named methods go through send, which stamps the current tick, keeps a copy if a
 * list is set, then calls deliver. Calling deliver directly replays an event without recording it
 * again.
 */
#include "autoplay/touch_feed.h"

#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"

namespace autoplay {

void TouchFeed::send(InputEvent::Kind kind, int id, eng::Vec2 at) {
    InputEvent e;
    e.tick = tick_;
    e.kind = kind;
    e.id = id;
    e.at = at;
    // The list is borrowed, so it must outlive its use here.
    if (record_) record_->push_back(e);
    deliver(e);
}

void TouchFeed::deliver(const InputEvent& e) {
    eng::InputDispatcher& in = eng::Director::get().input();
    switch (e.kind) {
        case InputEvent::Began:
            in.touchBegan(e.id, e.at);
            break;
        case InputEvent::Moved:
            in.touchMoved(e.id, e.at);
            break;
        case InputEvent::Ended:
            in.touchEnded(e.id, e.at);
            break;
        case InputEvent::Cancelled:
            in.touchCancelled(e.id, e.at);
            break;
        case InputEvent::Back:
            // The back key uses neither id nor position.
            in.keyReleased(eng::kBackKeyCode);
            break;
    }
}

void TouchFeed::began(int id, eng::Vec2 at) {
    send(InputEvent::Began, id, at);
}
void TouchFeed::moved(int id, eng::Vec2 at) {
    send(InputEvent::Moved, id, at);
}
void TouchFeed::ended(int id, eng::Vec2 at) {
    send(InputEvent::Ended, id, at);
}
void TouchFeed::cancelled(int id, eng::Vec2 at) {
    send(InputEvent::Cancelled, id, at);
}
void TouchFeed::backKey() {
    send(InputEvent::Back, 0, {});
}
// Both events carry the same tick, so only their order in the list tells down from up.
void TouchFeed::tap(int id, eng::Vec2 at) {
    began(id, at);
    ended(id, at);
}

}  // namespace autoplay
