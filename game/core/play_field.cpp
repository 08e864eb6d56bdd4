#include "game/core/play_field.h"

#include "engine/scene/scene.h"

namespace {
PlayField::Host g_host;
}  // namespace

void PlayField::install(Host host) {
    g_host = host;
}

PlayField* PlayField::current() {
    return g_host.current ? g_host.current() : nullptr;
}

eng::Node* PlayField::layer() {
    if (g_host.shared) return g_host.shared()->fieldNode();
    // No host linked in (a test of game code alone): one plain layer for the whole process.
    static eng::Layer* fallback = [] {
        eng::Layer* l = eng::Layer::create();
        l->retain();
        return l;
    }();
    return fallback;
}
