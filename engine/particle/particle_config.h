#pragma once
#include <optional>
#include <string>

#include "engine/base/math.h"

namespace eng {

// What a particle description file says. Angles in degrees (counter-clockwise from +x for emission,
// clockwise for particle spin), sizes and distances in points, colours 0..1.
struct ParticleConfig {
    static constexpr int kMaxParticlesCap = 20000;

    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1 emits until stopped
    float emissionRate = 0;  // particles per second; 0 means maxParticles / life
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    Vec2 sourcePosition, sourcePositionVar;
    float startSize = 8, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keep the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    int blendSource = 1, blendDestination = 0x0303;  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA

    // Radius mode (emitterType 1): particles circle the emitter, their radius going from max to min.
    bool radiusMode = false;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    std::string textureFile;  // next to the description file
    bool hasEmbeddedImage = false;

    float effectiveEmissionRate() const;
};

// Parses an XML property-list particle description; nullopt and a reason in *error when malformed.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, std::string* error);

}  // namespace eng
