// The city's boss: a walking war machine facing left, feet on its origin, a rotary cannon held forward
// with the muzzle at (-230, 260). Made as a skeleton: pictures on one atlas page, bones posed by five
// animations, and hit boxes on the gun, the body and the legs.
#include <algorithm>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/assetgen/boss_family.h"
#include "tools/assetgen/cairo_image.h"
#include "tools/assetgen/packer.h"

namespace assetgen::boss {

namespace {

using Json = nlohmann::ordered_json;

const Look kLook{hex(0x566070), hex(0x23272e), hex(0xf4c021), hex(0xff2a1a)};
// The thigh, shin and foot painters pick this set when their far flag is true, while drawArmFar
// and drawFistFar read it directly. Near and far legs therefore share one drawing and differ only
// in colour.
const Look kFar{shade(hex(0x566070), -0.3), shade(hex(0x23272e), -0.2), shade(hex(0xf4c021), -0.35),
                hex(0xd81a10)};
// Both the atlas text and the page picture's path are built from this name, so the two stay in
// step when it changes. The skeleton and atlas files get their names separately in addCityGiant.
const char* kPage = "boss_pingyuan_animation.png";

// Bones in the setup pose, by the world position of their pivot (setup rotations are all 0).
struct BoneDef {
    const char* name;
    // Null for the root alone, whose position is then written as it stands.
    const char* parent;
    // World position, not an offset: giantJson subtracts the parent's position when it writes the
    // bone.
    double x, y;
};
// Order matters twice. A parent stands before its children, because the skeleton format reads
// bones in sequence, and the root stays first because bone() falls back to the first entry.
const BoneDef kBones[] = {
    {"root", nullptr, 0, 0},
    {"hip", "root", 10, 265},
    {"torso", "hip", 10, 290},
    {"head", "torso", -25, 468},
    {"pack", "torso", 90, 410},
    {"arm_far", "torso", 78, 425},
    {"fist_far", "arm_far", 86, 318},
    {"thigh_far", "hip", 40, 250},
    {"shin_far", "thigh_far", 40, 140},
    {"foot_far", "shin_far", 40, 40},
    {"thigh_near", "hip", -22, 250},
    {"shin_near", "thigh_near", -22, 140},
    {"foot_near", "shin_near", -22, 40},
    {"arm_near", "torso", -30, 418},
    {"gun", "arm_near", -40, 305},
    {"muzzle", "gun", -230, 260},
};

// Linear search by text. A name missing from the table yields the root at (0, 0), so offsets
// measured from the result are then plain world coordinates instead of raising an error.
const BoneDef& bone(const std::string& name) {
    for (const BoneDef& b : kBones)
        if (name == b.name) return b;
    return kBones[0];
}

// A picture on the page, shown by a slot on a bone, centred at a world point in the setup pose.
struct Piece {
    // Used three times, as slot name, attachment name and atlas region name, so it has to be
    // unique among the pieces.
    const char* slot;
    const char* bone;
    // Size in points. It sets the canvas, the space reserved on the page and the size in the
    // skeleton, so the artwork has to fit within half of it on either side of the centre.
    int w, h;
    double cx, cy;
    // When false, the slot starts without an attachment and stays empty until an animation sets
    // one, as the shot does for the muzzle flash.
    bool shown;
    void (*draw)(Canvas&, bool far);
    // Handed to draw, where the thigh, shin and foot choose their colours by it. The other
    // painters ignore it.
    bool far;
};

// The round joint at (-2, 50) covers the knee: on the near leg, centred at (-22, 194), it lands at
// world (-24, 144), close to the shin's pivot at (-22, 140). It hides the gap as the two parts
// turn against each other.
void drawThigh(Canvas& c, bool far) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = far ? kFar : kLook;
    plate(cr, {-26, -60, 28, -60, 22, 40, -20, 40}, L.dark);
    plate(cr, {-32, -56, 30, -56, 26, 6, -28, 10}, L.armour, 2.4);
    hazard(cr, -22, -46, 40, 7, 5);
    rivetRow(cr, -20, 18, -4, 4, L.armour);
    cairo_new_path(cr);
    cairo_arc(cr, -2, 50, 18, 0, 2 * M_PI);
    fillBody(cr, {L.armour, 32, 68, 2.2, 0.5, 3, 0.35});
    lamp(cr, -8, 48, 3.5, L.glow);
}

void drawShin(Canvas& c, bool far) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = far ? kFar : kLook;
    plateRect(cr, -8, -50, 16, 96, 4, shade(L.dark, 0.3), 1.8);  // piston behind the guard
    plate(cr, {-30, -48, 24, -52, 20, 30, 6, 50, -22, 50, -32, 24}, L.armour, 2.4);
    vents(cr, -20, -32, 26, 30, 3, L.glow);
    plate(cr, {-36, -30, -22, -48, -18, 20, -34, 26}, shade(L.armour, 0.15), 2);
}

// The toe claws sit at the left end because the giant faces left. The near foot's centre is at x
// -34 while its pivot is at -22, which pushes the foot forward of the ankle.
void drawFoot(Canvas& c, bool far) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = far ? kFar : kLook;
    plate(cr, {-50, 6, -30, -14, 30, -16, 50, 4, 48, 16, -52, 16}, L.armour, 2.4);
    for (int t = 0; t < 3; ++t)
        plate(cr, {-52.0 + t * 8, 6, -46.0 + t * 8, 18, -38.0 + t * 8, 6}, L.dark, 1.4);
    plateRect(cr, -16, -18, 32, 14, 4, L.dark, 1.8);
    hazard(cr, 10, -6, 30, 6, 4);
}

// The unnamed flag is there only to fit the signature Piece::draw expects; the body parts have a
// single set of colours.
void drawPelvis(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    plate(cr, {-64, -24, 64, -24, 58, 16, 30, 32, -30, 32, -58, 16}, L.dark, 2.4);
    plate(cr, {-54, -30, 54, -30, 48, 2, -48, 2}, L.armour, 2.2);
    hazard(cr, -40, -22, 80, 8, 6);
    rivetRow(cr, -44, 44, -6, 7, L.armour);
}

void drawTorso(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    std::vector<double> chest = {-92, -80, -40, -100, 96, -96, 106, -20, 84, 88, -60, 96, -100, 20};
    plate(cr, chest, L.armour, 2.8);
    // The belly band and its accent stripe are drawn wider than the chest and cut to its outline
    // by the clip. The restore has to come before the reactor and trim, or they would be clipped
    // too.
    cairo_save(cr);
    cairo_new_path(cr);
    polyPath(cr, chest);
    cairo_clip(cr);
    plate(cr, {-120, 40, 120, 30, 120, 120, -120, 120}, L.dark, 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, -120, 28, 240, 6);
    setRgb(cr, L.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    // The reactor in the chest: the giant's glowing weak point.
    const double rx = 38, ry = -6;  // clear of the gun arm in front of the chest
    cairo_new_path(cr);
    cairo_arc(cr, rx, ry, 30, 0, 2 * M_PI);
    fillBody(cr, {L.dark, ry - 30, ry + 30, 2.4, 0.3, 3, 0.4});
    glow(cr, rx, ry, 40, L.glow, 0.6, 0.2);
    lens(cr, rx, ry, 18, L.glow, L);
    // Six bolts at 60 degree steps on a circle of radius 26 around the reactor. Subtracting 4
    // centres each 8 by 8 plate on its point: the first spans x 60 to 68, centred on 38 + 26 = 64.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        plateRect(cr, rx + std::cos(a) * 26 - 4, ry + std::sin(a) * 26 - 4, 8, 8, 2, L.accent, 1.2);
    }
    vents(cr, 30, -82, 56, 34, 3, L.glow);
    panelLine(cr, 30, -90, 26, 80, L.armour);
    rivetRow(cr, -80, 90, -86, 10, L.armour);
    rivetRow(cr, -50, 70, 60, 7, L.dark);
    plate(cr, {-96, -84, -70, -100, -64, -40, -92, -20}, shade(L.armour, 0.12), 2);
}

void drawHead(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    plateRect(cr, 30, -40, 6, 30, 2, L.dark, 1.4);  // antenna
    lamp(cr, 33, -40, 3, L.glow);
    plate(cr, {-50, 10, -40, -20, -6, -34, 40, -30, 52, 0, 44, 30, -40, 30}, L.armour, 2.6);
    // Visor slit facing left with two red eyes.
    plate(cr, {-54, -2, -12, -10, -10, 8, -50, 12}, hex(0x0c0c10), 2);
    // Each eye's glow goes down before its pale ellipse, so the bright core stays crisp on top of
    // the halo.
    for (double x : {-42.0, -24.0}) {
        glow(cr, x, 0, 12, L.glow, 0.8, 0.2);
        cairo_new_path(cr);
        ellipsePath(cr, x, 0, 5, 3.5);
        setRgb(cr, hex(0xffd0c0));
        cairo_fill(cr);
    }
    hazard(cr, -4, 16, 40, 7, 5);
}

void drawPack(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Two mortar tubes pointing up: the thrown shells leave here.
    for (int k = 0; k < 2; ++k) {
        double x = -18 + k * 34;
        plateRect(cr, x - 12, -82, 24, 60, 4, L.dark, 2);
        cairo_new_path(cr);
        ellipsePath(cr, x, -80, 10, 4);
        setRgb(cr, hex(0x0a0a0a));
        cairo_fill(cr);
        glow(cr, x, -80, 9, L.glow, 0.6, 0.2);
    }
    // Painted after the tubes so that it covers their lower ends: the tubes reach down to -22,
    // while this plate's top edge runs from -40 to -44.
    plate(cr, {-50, -40, 46, -44, 62, 30, 40, 78, -40, 70, -56, 20}, shade(L.armour, -0.12), 2.6);
    vents(cr, -30, -24, 64, 40, 4, L.glow);
    missileRack(cr, -30, 26, 70, 30, 3, L, true);
    thruster(cr, 14, 74, 30, hex(0xffa040));
}

void drawArmNear(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    plateRect(cr, -18, -20, 30, 100, 6, L.dark, 2.2);
    plateRect(cr, -8, 20, 10, 56, 3, shade(L.dark, 0.35), 1.4);  // piston
    // Shoulder pauldron.
    cairo_new_path(cr);
    // With y pointing down, the sweep from pi to 2 pi passes over the top, from (-40, -40) to (40,
    // -40). The lines that follow flare out to the lower rim and close the shape.
    cairo_arc(cr, 0, -40, 40, M_PI, 2 * M_PI);
    cairo_line_to(cr, 44, -10);
    cairo_line_to(cr, -44, -10);
    cairo_close_path(cr);
    fillBody(cr, {L.armour, -80, -10, 2.6, 0.55, 3, 0.35});
    hazard(cr, -36, -22, 72, 8, 6);
    rivetRow(cr, -28, 28, -50, 5, L.armour);
}

// Coordinates are relative to the picture's centre, with y down. The muzzle bone at (-230, 260)
// less the centre (-105, 285) gives (-125, 25), and the gun's pivot (-40, 305) gives (65, -20). If
// a bone or the piece's centre moves, these drawing points have to move with it.
void drawGun(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    const Look& L = kLook;
    // Drawing space: the muzzle is at (-125, 25), the elbow grip at (65, -20).
    for (int k = -1; k <= 1; ++k) {
        // Barrel centres fall at 16, 25 and 34, symmetric about the muzzle's height. Each is 8
        // high, leaving a gap of 1 between them. The bands and housing are drawn later and overlap
        // them.
        double y = 25 + k * 9;
        cairo_new_path(cr);
        cairo_rectangle(cr, -118, y - 4, 120, 8);
        fillBody(cr, {shade(L.dark, 0.25), y - 4, y + 4, 1.6, 0.45, 1.5, 0.3});
    }
    plateRect(cr, -104, 8, 14, 34, 3, L.armour, 1.8);
    plateRect(cr, -60, 6, 14, 38, 3, L.armour, 1.8);
    plateRect(cr, -128, 10, 14, 30, 3, shade(L.dark, 0.1), 2);  // muzzle ring
    // Housing and ammunition drum.
    plate(cr, {0, -10, 110, -30, 130, 0, 120, 34, 0, 44}, L.armour, 2.6);
    cairo_new_path(cr);
    cairo_arc(cr, 70, 30, 22, 0, 2 * M_PI);
    fillBody(cr, {L.dark, 8, 52, 2.2, 0.4, 2, 0.4});
    hazard(cr, 10, -4, 60, 8, 6);
    vents(cr, 82, -16, 30, 24, 3, L.glow);
    // Charging coil glowing along the barrels.
    for (int i = 0; i < 3; ++i) {
        double x = -30 + i * 12;
        glow(cr, x, 25, 10, hex(0xff8a2a), 0.55, 0.2);
    }
    // Grip clamp at the elbow.
    cairo_new_path(cr);
    cairo_arc(cr, 65, -20, 16, 0, 2 * M_PI);
    fillBody(cr, {L.dark, -36, -4, 2, 0.4, 2, 0.3});
}

void drawArmFar(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    plateRect(cr, -18, -56, 36, 110, 8, kFar.armour, 2.2);
    plateRect(cr, -6, -20, 12, 60, 3, kFar.dark, 1.4);
}

void drawFistFar(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    plate(cr, {-24, -26, 24, -26, 28, 8, 10, 28, -12, 28, -28, 8}, kFar.armour, 2.2);
    for (int k = 0; k < 3; ++k)
        plate(cr, {-20.0 + k * 14, 20, -14.0 + k * 14, 32, -8.0 + k * 14, 20}, kFar.dark, 1.4);
}

// The picture's centre is 32 left of the muzzle bone, so the burst lies mostly in front of the
// barrel. Glow, yellow star and smaller pale star are stacked from the outside in, giving a hot
// centre.
void drawFlash(Canvas& c, bool) {
    cairo_t* cr = c.cr();
    bossSpace(c);
    glow(cr, 8, 0, 34, hex(0xffa020), 0.8, 0.2);
    starPath(cr, 4, 0, 28, 9, 7, 0.3);
    setRgb(cr, hex(0xffe070));
    cairo_fill(cr);
    starPath(cr, 6, 0, 16, 6, 7, 0.1);
    setRgb(cr, hex(0xfffbe8));
    cairo_fill(cr);
}

// Slots in drawing order; the boxes follow.
const Piece kPieces[] = {
    {"arm_far", "arm_far", 60, 124, 80, 372, true, drawArmFar, true},
    {"fist_far", "fist_far", 70, 70, 86, 300, true, drawFistFar, true},
    {"thigh_far", "thigh_far", 70, 140, 40, 194, true, drawThigh, true},
    {"shin_far", "shin_far", 76, 112, 40, 92, true, drawShin, true},
    {"foot_far", "foot_far", 110, 40, 28, 22, true, drawFoot, true},
    {"pack", "pack", 130, 170, 118, 404, true, drawPack, false},
    {"pelvis", "hip", 140, 70, 10, 262, true, drawPelvis, false},
    {"torso", "torso", 220, 210, 8, 386, true, drawTorso, false},
    {"head", "head", 120, 80, -25, 488, true, drawHead, false},
    {"thigh_near", "thigh_near", 70, 140, -22, 194, true, drawThigh, false},
    {"shin_near", "shin_near", 76, 112, -22, 92, true, drawShin, false},
    {"foot_near", "foot_near", 110, 40, -34, 22, true, drawFoot, false},
    {"arm_near", "arm_near", 96, 150, -30, 392, true, drawArmNear, false},
    {"gun", "gun", 270, 100, -105, 285, true, drawGun, false},
    {"muzzle_flash", "muzzle", 80, 60, -262, 260, false, drawFlash, false},
};

// Hit boxes in world points of the setup pose; the first box containing a point wins, so the gun comes
// before the body it is held in front of.
struct BoxDef {
    const char* slot;
    const char* name;
    const char* bone;
    // Flat list of x, y pairs in world points; giantJson makes them relative to the bone.
    std::vector<double> xy;
};
// Built on first use and kept for the rest of the run, so the returned reference stays valid.
// Entry order becomes slot order in the skeleton.
const std::vector<BoxDef>& boxes() {
    static const std::vector<BoxDef> b = {
        {"gun_hit", "gun_box", "gun", {-240, 236, -240, 286, -60, 296, 30, 330, 30, 240, -60, 236}},
        {"body_hit",
         "body_box",
         "torso",
         {-98, 282, 116, 282, 122, 400, 96, 486, 20, 530, -80, 530, -102, 420}},
        {"hip_hit", "hip_box", "hip", {-62, 128, 84, 128, 84, 300, -62, 300}},
        {"shin_near_hit", "leg_box", "shin_near", {-86, 4, 30, 4, 18, 148, -62, 148}},
        {"shin_far_hit", "leg_far_box", "shin_far", {-20, 4, 90, 4, 78, 148, 0, 148}},
    };
    return b;
}

// Packs the pieces on one page, in points; the atlas scales the layout by the density.
struct Layout {
    // Parallel to kPieces: entry i is the place of piece i, and both drawPage and cityGiantAtlas
    // index it that way.
    std::vector<Placement> at;
    int w = 0, h = 0;
};
// Packed once and shared by the page painter and the atlas text, so the regions named in the atlas
// match where the pictures are painted.
const Layout& layout() {
    static const Layout l = [] {
        Layout out;
        std::vector<PackRequest> reqs;
        for (const Piece& p : kPieces) reqs.push_back({p.w, p.h});
        packPage(reqs, 2, false, 1024, &out.at, &out.w, &out.h);
        return out;
    }();
    return l;
}

// Each piece gets a canvas of its own size, so its painter can work around its own centre and
// cannot spill onto a neighbour on the page.
Image renderPiece(const Piece& p, int density) {
    Canvas c(p.w, p.h, density);
    p.draw(c, p.far);
    return c.finish();
}

void drawPage(Canvas& page) {
    const Layout& l = layout();
    cairo_t* cr = page.cr();
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        Image img = renderPiece(kPieces[i], page.density());
        CairoImage s(img);
        cairo_save(cr);
        // Positions below are already multiplied by the density, so the canvas's own transform is
        // dropped to copy pixel for pixel. A piece placed at (100, 50) with density 2 lands at
        // pixel (200, 100).
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, s.surface(), l.at[i].x * page.density(), l.at[i].y * page.density());
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Keys are (time, value) for rotations and (time, x, y) for moves, offsets from the setup pose.
struct Track {
    std::vector<std::array<double, 2>> rotate;
    std::vector<std::array<double, 3>> translate;
};
using Tracks = std::map<std::string, Track>;

// Reversing plays the same motion backwards: each time becomes duration minus time, and the list
// is flipped so that times still ascend. With duration 1.9, the key at 0.475 moves to 1.425. Empty
// lists are left out, so the bone keeps its setup value for that property.
Json trackJson(const Track& t, double duration, bool reverse) {
    Json j = Json::object();
    auto time = [&](double k) { return reverse ? duration - k : k; };
    if (!t.rotate.empty()) {
        Json keys = Json::array();
        std::vector<std::array<double, 2>> r = t.rotate;
        if (reverse) std::reverse(r.begin(), r.end());
        for (const auto& k : r) keys.push_back({{"time", time(k[0])}, {"angle", k[1]}});
        j["rotate"] = keys;
    }
    if (!t.translate.empty()) {
        Json keys = Json::array();
        std::vector<std::array<double, 3>> r = t.translate;
        if (reverse) std::reverse(r.begin(), r.end());
        for (const auto& k : r) keys.push_back({{"time", time(k[0])}, {"x", k[1]}, {"y", k[2]}});
        j["translate"] = keys;
    }
    return j;
}

Json animationJson(const Tracks& tracks, double duration, bool reverse = false) {
    Json bones = Json::object();
    // Walking the bone table rather than the map gives output in skeleton order. A track whose
    // name is not in the table is silently dropped.
    for (const BoneDef& b : kBones) {
        auto it = tracks.find(b.name);
        if (it != tracks.end()) bones[b.name] = trackJson(it->second, duration, reverse);
    }
    return {{"bones", bones}};
}

// Two steps of 0.95 s: the near leg plants at 0 and pushes off at 0.95, the far leg half a cycle later.
Tracks walkTracks() {
    const double times[5] = {0, 0.475, 0.95, 1.425, 1.9};
    const double thigh[5] = {-16, 0, 16, 0, -16}, shin[5] = {0, 5, 10, 46, 0}, foot[5] = {-8, 0, 12, 14, -8};
    // The fifth pose repeats the first, so indices wrap at 4 and the loop closes for either shift.
    // With shift 2 the far thigh reads 16, 0, -16, 0, 16, half a cycle away from the near one.
    auto keys = [&](const double* v, int shift) {
        std::vector<std::array<double, 2>> out;
        for (int i = 0; i < 5; ++i) out.push_back({times[i], v[(i + shift) % 4]});
        return out;
    };
    Tracks t;
    t["thigh_near"].rotate = keys(thigh, 0);
    t["shin_near"].rotate = keys(shin, 0);
    t["foot_near"].rotate = keys(foot, 0);
    t["thigh_far"].rotate = keys(thigh, 2);
    t["shin_far"].rotate = keys(shin, 2);
    t["foot_far"].rotate = keys(foot, 2);
    // The hip bobs twice per cycle, lowest at each plant and highest in mid-step. No track moves
    // the body sideways, so the giant walks on the spot.
    t["hip"].translate = {{0, 0, -8}, {0.475, 0, 2}, {0.95, 0, -8}, {1.425, 0, 2}, {1.9, 0, -8}};
    t["torso"].rotate = {{0, 2}, {0.95, -2}, {1.9, 2}};
    t["arm_near"].rotate = {{0, -3}, {0.95, 3}, {1.9, -3}};
    t["arm_far"].rotate = {{0, 9}, {0.95, -9}, {1.9, 9}};
    t["head"].rotate = {{0, -1.5}, {0.95, 1.5}, {1.9, -1.5}};
    return t;
}

Tracks breathTracks() {
    Tracks t;
    t["hip"].translate = {{0, 0, 0}, {1, 0, -6}, {2, 0, 0}};
    t["torso"].rotate = {{0, 0}, {1, 1.5}, {2, 0}};
    t["arm_near"].rotate = {{0, 0}, {1, -1.5}, {2, 0}};
    t["arm_far"].rotate = {{0, 0}, {1, 4}, {2, 0}};
    t["head"].rotate = {{0, 0}, {1, -2.5}, {2, 0}};
    for (const char* s : {"near", "far"}) {
        // Rotations add up down the chain, and -5 + 10 - 5 = 0 keeps the sole level while the knee
        // bends. Change one and the others have to balance it.
        t[std::string("thigh_") + s].rotate = {{0, 0}, {1, -5}, {2, 0}};
        t[std::string("shin_") + s].rotate = {{0, 0}, {1, 10}, {2, 0}};
        t[std::string("foot_") + s].rotate = {{0, 0}, {1, -5}, {2, 0}};
    }
    return t;
}

// The recoil peaks when the ball leaves, 0.1 s in.
Tracks shotTracks() {
    Tracks t;
    // The giant faces left, so positive x drives the arm backwards. The gun's own track then
    // swings slightly past rest, to 1 at 0.25 s, before settling.
    t["arm_near"].translate = {{0, 0, 0}, {0.1, 16, 2}, {0.4, 0, 0}};
    t["arm_near"].rotate = {{0, 0}, {0.1, -5}, {0.4, 0}};
    t["gun"].rotate = {{0, 0}, {0.1, -4}, {0.25, 1}, {0.4, 0}};
    t["torso"].rotate = {{0, 0}, {0.1, -2}, {0.4, 0}};
    return t;
}

// Crouch, leap, land at 0.8 s (when the shells leave and the screen shakes), stand up by 1.4 s.
Tracks jumpTracks() {
    Tracks t;
    // The root carries the whole figure through the air and stays down until 0.25 s, after the
    // deepest crouch at 0.2 s. The hip's keys add to it, dipping again to -44 just after
    // touchdown.
    t["root"].translate = {{0, 0, 0},     {0.25, 0, 0}, {0.375, 0, 96}, {0.5, 0, 128},
                           {0.65, 0, 96}, {0.8, 0, 0},  {1.4, 0, 0}};
    t["hip"].translate = {{0, 0, 0},    {0.2, 0, -40},  {0.3, 0, 4},   {0.5, 0, 0},
                          {0.75, 0, 0}, {0.85, 0, -44}, {1.1, 0, -10}, {1.4, 0, 0}};
    for (const char* s : {"near", "far"}) {
        // Compared as strings, since s is a bare character pointer. The far leg folds 1.3 times as
        // much in the air, which keeps the two legs from overlapping exactly.
        double tuck = std::string(s) == "far" ? 1.3 : 1.0;
        // At each key time the thigh, shin and foot angles sum to zero, such as -34 + 68 - 34, so
        // the soles stay level. Tuck scales all three at 0.5 s and preserves the balance: -26 + 52
        // - 26. Bending the 210 point leg by 34 degrees shortens it by about 36, near the hip's
        // drop of 40.
        t[std::string("thigh_") + s].rotate = {{0, 0},      {0.2, -34},  {0.3, 0},  {0.5, -20 * tuck},
                                               {0.75, -10}, {0.85, -36}, {1.1, -8}, {1.4, 0}};
        t[std::string("shin_") + s].rotate = {{0, 0},     {0.2, 68},  {0.3, 0},  {0.5, 40 * tuck},
                                              {0.75, 15}, {0.85, 72}, {1.1, 16}, {1.4, 0}};
        t[std::string("foot_") + s].rotate = {{0, 0},     {0.2, -34},  {0.3, 0},  {0.5, -20 * tuck},
                                              {0.75, -5}, {0.85, -36}, {1.1, -8}, {1.4, 0}};
    }
    t["torso"].rotate = {{0, 0}, {0.2, 6}, {0.5, -3}, {0.85, 8}, {1.4, 0}};
    t["arm_far"].rotate = {{0, 0}, {0.5, 24}, {0.85, -6}, {1.4, 0}};
    t["arm_near"].rotate = {{0, 0}, {0.5, 6}, {0.85, -4}, {1.4, 0}};
    return t;
}

Json giantJson() {
    Json doc;
    // The bounds are in points and cover x from -240 to 190 and y from 0 to 545, with the feet at
    // the bottom.
    doc["skeleton"] = {{"spine", "3.6.53"}, {"x", -240}, {"y", 0}, {"width", 430}, {"height", 545}};
    Json bones = Json::array();
    for (const BoneDef& b : kBones) {
        Json j = {{"name", b.name}};
        double px = 0, py = 0;
        if (b.parent) {
            j["parent"] = b.parent;
            px = bone(b.parent).x;
            py = bone(b.parent).y;
        }
        // Plain subtraction is enough only because setup rotations are all 0. The head, for
        // example, becomes (-25 - 10, 468 - 290) = (-35, 178) from the torso.
        j["x"] = b.x - px;
        j["y"] = b.y - py;
        bones.push_back(j);
    }
    doc["bones"] = bones;
    Json slots = Json::array();
    Json skin = Json::object();
    for (const Piece& p : kPieces) {
        Json s = {{"name", p.slot}, {"bone", p.bone}};
        if (p.shown) s["attachment"] = p.slot;
        slots.push_back(s);
        const BoneDef& b = bone(p.bone);
        // Keyed by slot and then by attachment, which share a name here. The offset runs from the
        // bone to the picture's centre: for the gun, (-105 + 40, 285 - 305) = (-65, -20). Sizes
        // stay in points, so one skeleton serves every density.
        skin[p.slot][p.slot] = {{"x", p.cx - b.x}, {"y", p.cy - b.y}, {"width", p.w}, {"height", p.h}};
    }
    for (const BoxDef& bx : boxes()) {
        // Box slots follow all the picture slots and have their attachment set from the start, so
        // the boxes are present in the setup pose and move with their bones.
        slots.push_back({{"name", bx.slot}, {"bone", bx.bone}, {"attachment", bx.name}});
        const BoneDef& b = bone(bx.bone);
        Json v = Json::array();
        // Steps through whole pairs; the bound i + 1 keeps a leftover single number from being
        // read past the end. The gun's first corner (-240, 236) becomes (-200, -69).
        for (size_t i = 0; i + 1 < bx.xy.size(); i += 2) {
            v.push_back(bx.xy[i] - b.x);
            v.push_back(bx.xy[i + 1] - b.y);
        }
        skin[bx.slot][bx.name] = {
            {"type", "boundingbox"}, {"vertexCount", bx.xy.size() / 2}, {"vertices", v}};
    }
    doc["slots"] = slots;
    doc["skins"] = {{"default", skin}};
    Json anims = Json::object();
    anims["walk"] = animationJson(walkTracks(), 1.9);
    // The duration has to equal the walk's last key time, since reversed times are measured back
    // from it; a smaller value would give negative times.
    anims["walk_back"] = animationJson(walkTracks(), 1.9, true);
    anims["breath"] = animationJson(breathTracks(), 2.0);
    anims["jump"] = animationJson(jumpTracks(), 1.4);
    Json shot = animationJson(shotTracks(), 0.4);
    // The flash appears at 0.1 s, at the peak of the recoil, and the null name empties the slot
    // again at 0.2 s.
    shot["slots"] = {{"muzzle_flash",
                      {{"attachment", Json::array({{{"time", 0.1}, {"name", "muzzle_flash"}},
                                                   {{"time", 0.2}, {"name", nullptr}}})}}}};
    anims["shot"] = shot;
    doc["animations"] = anims;
    return doc;
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace

std::string cityGiantJson() {
    return giantJson().dump(1) + "\n";
}

// Writes the page header and then one region per piece, scaling points by the density just as
// drawPage does. The gun at density 2 is listed as 540 by 200. Original size equals packed size
// and the offset is zero because pictures are packed untrimmed, and upright.
std::string cityGiantAtlas(int density) {
    const Layout& l = layout();
    std::string s = "\n";
    s += kPage;
    s += "\n";
    s += "size: " + std::to_string(l.w * density) + "," + std::to_string(l.h * density) + "\n";
    s += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const Piece& p = kPieces[i];
        int w = p.w * density, h = p.h * density;
        s += std::string(p.slot) + "\n  rotate: false\n";
        s += "  xy: " + std::to_string(l.at[i].x * density) + ", " + std::to_string(l.at[i].y * density) +
             "\n";
        s += "  size: " + std::to_string(w) + ", " + std::to_string(h) + "\n";
        s += "  orig: " + std::to_string(w) + ", " + std::to_string(h) + "\n";
        s += "  offset: 0, 0\n  index: -1\n";
    }
    return s;
}

Picture cityGiantPage() {
    return {"game/" + std::string(kPage), layout().w, layout().h, drawPage};
}

void addCityGiant(Catalogue& cat) {
    // The density is ignored here because the skeleton is written in points; the atlas below
    // depends on it, as its regions are in pixels.
    cat.addFile({"game/boss_pingyuan_animation.json", [](int) { return bytesOf(cityGiantJson()); }});
    cat.addFile({"game/boss_pingyuan_animation.atlas", [](int d) { return bytesOf(cityGiantAtlas(d)); }});
    cat.addImage(cityGiantPage());
}

}  // namespace assetgen::boss
