/*
 * Moves a supply box frame by frame through three states, chosen anew in each step: pinned under a
 * living carrier, falling with growing speed, or resting on the tank's ground line and sliding
 * left with the ground.
 */
#include "game/pickups/box.h"

#include "game/background/game_bg_layer.h"
#include "game/player/player.h"

namespace {
// In BoxKind order.
const char* const kFrames[Box::kKinds] = {
    "dropitems_huojiandan.png", "dropitems_zhuizong.png", "dropitems_jianongpao.png",
    "dropitems_shandian.png",   "dropitems_tiemu.png",    "dropitems_jianongpao.png",
    "dropitems_hujia.png",      "dropitems_hedan.png",    "dropitems_juxiang.png",
    "dropitems_laser.png",
};
}  // namespace

const char* Box::frameName(int kind) {
    if (kind < 0 || kind >= kKinds) return nullptr;
    return kFrames[kind];
}

bool Box::init() {
    if (!ObjBase::init()) return false;
    fallSpeed = kStartFallSpeed;
    return true;
}

void Box::step(float dt) {
    // Returning early keeps fallSpeed from growing while the box is carried, so a released box
    // starts its fall at 200.
    if (ObjBase* carrier = target.get()) {
        setPosition(carrier->position() + Vec2(0, -kHangBelow));
        return;
    }
    Player* tank = Player::current();
    if (!tank || !tank->body()) {
        // Nothing to land on: keep falling.
        fallSpeed += kGravity * dt;
        setPositionY(position().y - fallSpeed * dt);
        return;
    }
    float ground = tank->body()->position().y + tank->radiusOffset.y;
    // Tested before moving, so a box that sinks past the line in one frame is lifted back onto it
    // in the next.
    if (ground >= position().y) {
        setPosition(position().x - GameBgLayer::ground_speed * dt, ground);
    } else {
        fallSpeed += kGravity * dt;
        setPositionY(position().y - fallSpeed * dt);
    }
}
