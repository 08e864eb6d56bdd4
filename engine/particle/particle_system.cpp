/*
 * Simulates and draws a particle effect as a scene node. Creation copies a ParticleConfig, takes a
 * seed and starts emission; update() then emits from a time budget, ages and moves the particles
 * and may finally detach the node, while draw() turns the living ones into textured quads. emit()
 * sets a particle's starting values and rates of change, which advance() applies each tick. Random
 * draws follow a fixed order, so adding or moving one in emit() changes how a given seed plays
 * out.
 */
#include "engine/particle/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/det_math.h"
#include "engine/base/log.h"
#include "engine/particle/particle_config_cache.h"

namespace eng {
namespace {

uint64_t g_seedBase = 0x1F2E3D4C5B6A7988ull;
uint64_t g_created = 0;

// Drawn when a description names no usable picture: a soft white dot.
Texture* fallbackDot() {
    static RefPtr<Texture> dot = [] {
        constexpr int kSize = 32;
        std::vector<uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1 so that alpha falls off with distance from the
                // middle. Pixel (15, 15) is 0.044 out and gets alpha 243; the corner (0, 0) is
                // 1.37 out and clamps to 0.
                float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint8_t* p = &px[size_t((y * kSize + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255.0f);
            }
        return RefPtr<Texture>(Texture::createFromRGBA(kSize, kSize, px.data()));
    }();
    return dot.get();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varied(ParticleRandom& rnd, const Color4F& base, const Color4F& var) {
    // A braced list is evaluated left to right, so the draws go to r, g, b, a in that order. As
    // plain function arguments their order would be unspecified and replays could differ between
    // compilers.
    return {clamp01(base.r + var.r * rnd.symmetric()), clamp01(base.g + var.g * rnd.symmetric()),
            clamp01(base.b + var.b * rnd.symmetric()), clamp01(base.a + var.a * rnd.symmetric())};
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

void seedParticleSystems(uint64_t seed) {
    g_seedBase = seed;
    g_created = 0;
}

// Each system still differs from the one before it.
uint64_t nextParticleSeed() {
    return g_seedBase + 0x9E3779B97F4A7C15ull * ++g_created;
}

ParticleSystem* ParticleSystem::create(const std::string& plistName) {
    auto* s = new ParticleSystem();
    // On failure the new object is released at once and never reaches autorelease(). On success
    // the caller must retain it or give it a parent to keep it.
    if (!s->initWithFile(plistName)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* s = new ParticleSystem();
    if (!s->initWithConfig(config, texture)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool ParticleSystem::initWithFile(const std::string& plistName) {
    const ParticleConfig* config = ParticleConfigCache::find(plistName);  // logs and counts failures
    if (!config) return false;
    Texture* texture = nullptr;
    if (!config->textureFile.empty()) {
        // Found in the texture cache after the first system of this file.
        texture = TextureCache::shared().add(ParticleConfigCache::texturePath(plistName, *config));
    } else if (config->hasEmbeddedImage) {
        log("ParticleSystem: '%s' embeds its image, which is not read; drawing a plain dot",
            plistName.c_str());
    }
    return initWithConfig(*config, texture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    if (config.maxParticles <= 0) {
        log("ParticleSystem: a system needs a positive particle count, got %d", config.maxParticles);
        return false;
    }
    config_ = config;
    // The parser caps the count already, but createWithConfig() also takes configs that never went
    // through it.
    config_.maxParticles = std::min(config_.maxParticles, ParticleConfig::kMaxParticlesCap);
    texture_ = texture ? texture : fallbackDot();
    blend_ = blendFromGL(config_.blendSource, config_.blendDestination);
    // Taken after the count check, so a rejected config does not use up a seed and shift those of
    // later systems.
    random_.seed(nextParticleSeed());
    // This moves the node itself, so a caller's own position has to be set after creation.
    setPosition(config_.sourcePosition);
    particles_.reserve(size_t(config_.maxParticles));
    resetSystem();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // again after a cleanup took it away
}

void ParticleSystem::stopSystem() {
    // Ends emission only; living particles play on in update().
    active_ = false;
    budget_ = 0;
}

// random_ is not reseeded, so a restarted effect goes on along its random sequence instead of
// repeating the first run.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    removed_ = false;
    elapsed_ = 0;
    budget_ = 0;
}

Vec2 ParticleSystem::particleWorldPosition(int i) const {
    const Particle& p = particles_.at(size_t(i));
    return positionType_ == ParticlePositionType::Free ? p.pos : nodeToWorldTransform().apply(p.pos);
}

void ParticleSystem::emit() {
    ParticleRandom& r = random_;
    const ParticleConfig& c = config_;
    Particle p{};
    p.life = std::max(0.0f, c.life + c.lifeVar * r.symmetric());
    // In Free mode this is the emitter's world position at birth, so particles stay behind when
    // the node moves. Otherwise it is the node's own zero point and draw() carries them along.
    Vec2 origin = positionType_ == ParticlePositionType::Free ? nodeToWorldTransform().apply({0, 0}) : Vec2{};
    p.origin = origin;
    p.pos = origin + Vec2{c.sourcePositionVar.x * r.symmetric(), c.sourcePositionVar.y * r.symmetric()};

    // Turns total changes into changes per second: size 8 to 4 over a life of 2 gives -2. With a
    // life of 0 the rates stay 0, and update() drops the particle in the same tick.
    float inverseLife = p.life > 0 ? 1.0f / p.life : 0.0f;
    Color4F start = varied(r, c.startColor, c.startColorVar);
    Color4F end = varied(r, c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};
    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * r.symmetric());
    // A negative endSize keeps the size constant and also skips one random draw.
    float endSize = c.endSize < 0 ? startSize : std::max(0.0f, c.endSize + c.endSizeVar * r.symmetric());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * inverseLife;
    float startSpin = c.startSpin + c.startSpinVar * r.symmetric();
    float endSpin = c.endSpin + c.endSpinVar * r.symmetric();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    float angle = degToRad(c.angle + c.angleVar * r.symmetric());
    if (c.radiusMode) {
        float startRadius = c.maxRadius + c.maxRadiusVar * r.symmetric();
        float endRadius = c.minRadius + c.minRadiusVar * r.symmetric();
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        // Whatever the field's name says, it holds radians per second, because advance() adds it
        // to an angle in radians.
        p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVar * r.symmetric());
        p.pos = p.origin + Vec2{eng::detCos(angle), eng::detSin(angle)} * startRadius;
    } else {
        float speed = c.speed + c.speedVar * r.symmetric();
        p.velocity = Vec2{eng::detCos(angle), eng::detSin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * r.symmetric();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r.symmetric();
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.radiusMode) {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.origin + Vec2{eng::detCos(p.angle), eng::detSin(p.angle)} * p.radius;
    } else {
        Vec2 out = p.pos - p.origin;
        float len = out.length();
        // Exactly at the origin there is no outward direction, so only gravity acts there.
        Vec2 radial = len > 0 ? out / len : Vec2{};
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (removed_) return;
    if (active_) {
        // Fractions carry over between ticks. At 100 per second and 1/60 s a tick adds 1.67: the
        // first emits 1 and keeps 0.67, the next reaches 2.33 and emits 2.
        budget_ += config_.effectiveEmissionRate() * dt;
        // Rates that divide the tick evenly must not lose a particle to rounding.
        while (budget_ >= 1.0f - 1e-4f && particleCount() < config_.maxParticles) {
            emit();
            budget_ -= 1.0f;
        }
        // Without this limit a full system would save up budget and release it in a burst as
        // particles die.
        if (particleCount() >= config_.maxParticles) budget_ = std::min(budget_, 1.0f);
        budget_ = std::max(budget_, 0.0f);
        elapsed_ += dt;
        // Tested after emitting, so a duration of 0 still emits the first tick's share. A negative
        // duration never ends by itself.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - 1e-5f) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 1e-6f) {
            // Order does not matter for additive or faint particles; swap-remove keeps this cheap.
            p = particles_.back();
            particles_.pop_back();
            // i stays put so that the particle moved into this slot is aged as well.
            continue;
        }
        advance(p, dt);
        ++i;
    }
    if (!active_ && particles_.empty() && autoRemove_ && parent()) {
        removed_ = true;
        // Must stay the last step: the parent may hold the last reference, and then this object is
        // gone when the call returns.
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    if (particles_.empty() || !texture_) return;
    vertices_.resize(particles_.size() * 4);
    // Indices depend only on the quad's number, so they are built once and reused; quad 1 gets 4,
    // 5, 6, 6, 5, 7.
    if (indices_.size() < particles_.size() * 6) {
        size_t have = indices_.size() / 6;
        for (size_t q = have; q < size_t(config_.maxParticles) || q < particles_.size(); ++q) {
            int b = static_cast<int>(q * 4);
            for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(b + k);
        }
    }
    bool free = positionType_ == ParticlePositionType::Free;
    Color3B tint = color();
    float alpha = float(opacity()) / 255.0f;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Color4B col{toByte(p.color.r * float(tint.r) / 255.0f), toByte(p.color.g * float(tint.g) / 255.0f),
                    toByte(p.color.b * float(tint.b) / 255.0f), toByte(p.color.a * alpha)};
        float h = p.size * 0.5f;
        float c = 1, s = 0;
        if (p.rotation != 0) {
            float rad = degToRad(p.rotation);
            c = eng::detCos(rad);
            s = eng::detSin(rad);
        }
        // Corners bottom-left, bottom-right, top-left, top-right, turned clockwise.
        const Vec2 offsets[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            Vec2 o = offsets[k];
            // At 90 degrees c is 0 and s is 1, which sends (0, h) to (h, 0).
            Vec2 at = p.pos + Vec2{o.x * c + o.y * s, -o.x * s + o.y * c};
            // Free particles are already in world coordinates, so applying world would move them
            // twice. The node's scale therefore does not affect their size.
            vertices_[i * 4 + size_t(k)] = {free ? at : world.apply(at), kUv[k], col};
        }
    }
    r.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(particles_.size() * 6), blend_);
}

}  // namespace eng
