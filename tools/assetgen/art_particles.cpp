// Quad particle descriptions (gravity mode) and their textures. Sizes, speeds and positions are points.
#include "tools/assetgen/art_common.h"
#include "tools/assetgen/families.h"

namespace assetgen {

namespace {

// Expects a square canvas, since half the width serves as both centre coordinates. The texture is
// white so that the tint can come from the particle colours.
void puff(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2, r = c.w() / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cx, 0, cx, cx, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // Paints the whole canvas without a path. Beyond its radius the gradient continues its last
    // stop, which is transparent, so the corners stay empty.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

using Values = std::vector<std::pair<std::string, double>>;

// Takes the start colour, then the finish colour, then one variance, which applies only to the
// starting red, green and blue. Alpha and the finish colour get none, so all particles fade to the
// same end.
Values colours(double r, double g, double b, double a, double fr, double fg, double fb, double fa,
               double var) {
    return {{"startColorRed", r},
            {"startColorGreen", g},
            {"startColorBlue", b},
            {"startColorAlpha", a},
            {"startColorVarianceRed", var},
            {"startColorVarianceGreen", var},
            {"startColorVarianceBlue", var},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", fr},
            {"finishColorGreen", fg},
            {"finishColorBlue", fb},
            {"finishColorAlpha", fa},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0}};
}

}  // namespace

// Each effect is a flat list of named values with its texture. The smoke emits 40 * 0.5 = 20
// particles, and the shortest life, 0.75, outlasts the emission, so all 20 are alive at once,
// under the limit of 24. The fire never stops emitting; even at the longest life, 0.52, it has
// about 47 alive, under its 60.
void addParticles(Catalogue& cat) {
    // Short grey puff rising from a wreck; light, since broken boss parts call it every frame.
    Values smoke = {{"maxParticles", 24},
                    {"duration", 0.5},
                    {"emissionRate", 40},
                    {"particleLifespan", 1.1},
                    {"particleLifespanVariance", 0.35},
                    {"angle", 90},
                    {"angleVariance", 25},
                    {"speed", 55},
                    {"speedVariance", 20},
                    {"gravityx", 0},
                    {"gravityy", 25},
                    {"radialAcceleration", 0},
                    {"radialAccelVariance", 0},
                    {"tangentialAcceleration", 0},
                    {"tangentialAccelVariance", 0},
                    {"sourcePositionx", 0},
                    {"sourcePositiony", 0},
                    {"sourcePositionVariancex", 12},
                    {"sourcePositionVariancey", 8},
                    {"startParticleSize", 34},
                    {"startParticleSizeVariance", 10},
                    {"finishParticleSize", 80},
                    {"finishParticleSizeVariance", 16},
                    {"rotationStart", 0},
                    {"rotationStartVariance", 180},
                    {"rotationEnd", 90},
                    {"rotationEndVariance", 90}};
    // Appends to a plain vector, which does not replace duplicates, so the list above must not
    // already hold a colour key. The grey darkens from about 0.38 to 0.2 while alpha falls from
    // 0.7 to 0, so particles vanish without a pop.
    for (auto& v : colours(0.38, 0.36, 0.34, 0.7, 0.2, 0.2, 0.2, 0.0, 0.06)) smoke.push_back(v);
    smoke.push_back({"blendFuncSource", 770});
    smoke.push_back({"blendFuncDestination", 771});
    // Type 0 selects the gravity mode that the speed, gravity and acceleration values above are
    // written for.
    smoke.push_back({"emitterType", 0});
    // Particles grow from about 34 to 80 points, past the 64-point texture, which the soft puff
    // tolerates because it has no hard edge.
    cat.addParticle({"game/smoke.plist", {"smoke.png", 64, 64, puff}, smoke});

    // Continuous fiery trail behind missiles (the emitter follows the missile); additive.
    Values fire = {{"maxParticles", 60},
                   {"duration", -1},
                   {"emissionRate", 90},
                   {"particleLifespan", 0.4},
                   {"particleLifespanVariance", 0.12},
                   {"angle", 270},
                   {"angleVariance", 12},
                   {"speed", 40},
                   {"speedVariance", 15},
                   {"gravityx", 0},
                   {"gravityy", 0},
                   {"radialAcceleration", 0},
                   {"radialAccelVariance", 0},
                   {"tangentialAcceleration", 0},
                   {"tangentialAccelVariance", 0},
                   {"sourcePositionx", 0},
                   {"sourcePositiony", 0},
                   {"sourcePositionVariancex", 3},
                   {"sourcePositionVariancey", 3},
                   {"startParticleSize", 20},
                   {"startParticleSizeVariance", 6},
                   {"finishParticleSize", 6},
                   {"finishParticleSizeVariance", 2},
                   {"rotationStart", 0},
                   {"rotationStartVariance", 0},
                   {"rotationEnd", 0},
                   {"rotationEndVariance", 0}};
    // Orange turns to grey as alpha drops from 0.9 to 0. Particles also shrink from about 20 to 6
    // points and travel only some 40 * 0.4 = 16 points, so the trail's length comes mainly from
    // the missile's own movement.
    for (auto& v : colours(1.0, 0.62, 0.2, 0.9, 0.45, 0.4, 0.38, 0.0, 0.1)) fire.push_back(v);
    fire.push_back({"blendFuncSource", 770});
    // Only this destination factor differs from the smoke's blending, and it is what makes
    // overlapping flames add up to a brighter colour.
    fire.push_back({"blendFuncDestination", 1});
    fire.push_back({"emitterType", 0});
    // Uses the same puff as the smoke at half the size, enough for particles that start at 26
    // points at most.
    cat.addParticle({"game/rocket_fire.plist", {"rocket_fire.png", 32, 32, puff}, fire});
}

}  // namespace assetgen
