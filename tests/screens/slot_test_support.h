#pragma once
#include <string>

#include "engine/scene/node.h"
#include "screens/hud/hud_slots.h"
#include "tools/assetgen/catalogue.h"

// What the slot tests share: the generator's own picture of a name, drawn, and a label's box.
namespace slot_test {

using hud_slots::Box;

inline const assetgen::Picture* picture(const std::string& name) {
    for (const assetgen::SheetEntry& s : assetgen::gameCatalogue().sheets)
        for (const assetgen::Picture& p : s.frames)
            if (p.name == name) return &p;
    for (const assetgen::ImageEntry& i : assetgen::gameCatalogue().images)
        if (i.picture.name == name) return &i.picture;
    return nullptr;
}

inline assetgen::Image drawn(const assetgen::Picture& p) {
    assetgen::Canvas c(p.w, p.h, 1);
    p.draw(c);
    return c.finish();
}

// A node's box in its parent's points.
inline Box boxOf(const eng::Node* n) {
    eng::Size s = n->contentSize();
    eng::Vec2 at = n->position(), a = n->anchor();
    return {at.x - a.x * s.width * n->scaleX(), at.y - a.y * s.height * n->scaleY(), s.width * n->scaleX(),
            s.height * n->scaleY()};
}

inline std::string text(const Box& b) {
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + " x " +
           std::to_string(b.h) + ")";
}

}  // namespace slot_test
