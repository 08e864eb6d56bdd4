/*
 * Reads an XML property list into a ParticleConfig. parseParticleConfig() pairs each key of the
 * top dict with the node after it and looks the name up in numericKeys(), a table of setters that
 * each write one field; readNumber() converts the value first. Unknown keys are skipped and absent
 * ones keep the struct's defaults, but a bad number or a missing maxParticles rejects the whole
 * description. The limits on count and life are applied last, once the keys have been read.
 */
#include "engine/particle/particle_config.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/base/log.h"

namespace eng {
namespace {

using Setter = std::function<void(ParticleConfig&, float)>;

// field(), colour() and axis() turn member pointers into setters, so one table can write plain
// floats, colour channels and vector parts alike. For example, axis(&C::gravity, &Vec2::y) given
// -50 sets c.gravity.y to -50.
Setter field(float ParticleConfig::*m) {
    return [m](ParticleConfig& c, float v) { c.*m = v; };
}

Setter colour(Color4F ParticleConfig::*m, float Color4F::*part) {
    return [m, part](ParticleConfig& c, float v) { (c.*m).*part = v; };
}

Setter axis(Vec2 ParticleConfig::*m, float Vec2::*part) {
    return [m, part](ParticleConfig& c, float v) { (c.*m).*part = v; };
}

const std::unordered_map<std::string_view, Setter>& numericKeys() {
    using C = ParticleConfig;
    // Built on the first call and shared after that. The string_view keys point at literals, which
    // last as long as the program; a key made from a temporary string would dangle. Integer fields
    // round to nearest, so 99.6 becomes 100, and emitterType selects radius mode only when it
    // rounds to 1.
    static const std::unordered_map<std::string_view, Setter> keys = {
        {"maxParticles", [](C& c, float v) { c.maxParticles = static_cast<int>(std::lround(v)); }},
        {"duration", field(&C::duration)},
        {"emissionRate", field(&C::emissionRate)},
        {"particleLifespan", field(&C::life)},
        {"particleLifespanVariance", field(&C::lifeVar)},
        {"angle", field(&C::angle)},
        {"angleVariance", field(&C::angleVar)},
        {"speed", field(&C::speed)},
        {"speedVariance", field(&C::speedVar)},
        {"gravityx", axis(&C::gravity, &Vec2::x)},
        {"gravityy", axis(&C::gravity, &Vec2::y)},
        {"radialAcceleration", field(&C::radialAccel)},
        {"radialAccelVariance", field(&C::radialAccelVar)},
        {"tangentialAcceleration", field(&C::tangentialAccel)},
        {"tangentialAccelVariance", field(&C::tangentialAccelVar)},
        {"sourcePositionx", axis(&C::sourcePosition, &Vec2::x)},
        {"sourcePositiony", axis(&C::sourcePosition, &Vec2::y)},
        {"sourcePositionVariancex", axis(&C::sourcePositionVar, &Vec2::x)},
        {"sourcePositionVariancey", axis(&C::sourcePositionVar, &Vec2::y)},
        {"startParticleSize", field(&C::startSize)},
        {"startParticleSizeVariance", field(&C::startSizeVar)},
        {"finishParticleSize", field(&C::endSize)},
        {"finishParticleSizeVariance", field(&C::endSizeVar)},
        {"rotationStart", field(&C::startSpin)},
        {"rotationStartVariance", field(&C::startSpinVar)},
        {"rotationEnd", field(&C::endSpin)},
        {"rotationEndVariance", field(&C::endSpinVar)},
        {"startColorRed", colour(&C::startColor, &Color4F::r)},
        {"startColorGreen", colour(&C::startColor, &Color4F::g)},
        {"startColorBlue", colour(&C::startColor, &Color4F::b)},
        {"startColorAlpha", colour(&C::startColor, &Color4F::a)},
        {"startColorVarianceRed", colour(&C::startColorVar, &Color4F::r)},
        {"startColorVarianceGreen", colour(&C::startColorVar, &Color4F::g)},
        {"startColorVarianceBlue", colour(&C::startColorVar, &Color4F::b)},
        {"startColorVarianceAlpha", colour(&C::startColorVar, &Color4F::a)},
        {"finishColorRed", colour(&C::endColor, &Color4F::r)},
        {"finishColorGreen", colour(&C::endColor, &Color4F::g)},
        {"finishColorBlue", colour(&C::endColor, &Color4F::b)},
        {"finishColorAlpha", colour(&C::endColor, &Color4F::a)},
        {"finishColorVarianceRed", colour(&C::endColorVar, &Color4F::r)},
        {"finishColorVarianceGreen", colour(&C::endColorVar, &Color4F::g)},
        {"finishColorVarianceBlue", colour(&C::endColorVar, &Color4F::b)},
        {"finishColorVarianceAlpha", colour(&C::endColorVar, &Color4F::a)},
        {"blendFuncSource", [](C& c, float v) { c.blendSource = static_cast<int>(std::lround(v)); }},
        {"blendFuncDestination",
         [](C& c, float v) { c.blendDestination = static_cast<int>(std::lround(v)); }},
        {"emitterType", [](C& c, float v) { c.radiusMode = std::lround(v) == 1; }},
        {"maxRadius", field(&C::maxRadius)},
        {"maxRadiusVariance", field(&C::maxRadiusVar)},
        {"minRadius", field(&C::minRadius)},
        {"minRadiusVariance", field(&C::minRadiusVar)},
        {"rotatePerSecond", field(&C::rotatePerSecond)},
        {"rotatePerSecondVariance", field(&C::rotatePerSecondVar)},
    };
    return keys;
}

// Returns false and leaves *out alone when the element does not hold a number. Property lists
// write booleans as empty elements named true or false, so for those the name is the value.
// Numbers stored in string elements are accepted too.
bool readNumber(pugi::xml_node value, float* out) {
    std::string_view kind = value.name();
    if (kind == "true" || kind == "false") {
        *out = kind == "true" ? 1.0f : 0.0f;
        return true;
    }
    if (kind != "real" && kind != "integer" && kind != "string") return false;
    const char* text = value.child_value();
    char* end = nullptr;
    // strtod stops at the first character it cannot use, and the loop below steps over trailing
    // blanks. So "12 " gives 12, while "12px" stops at the p and is refused.
    double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // The isfinite test is needed because strtod also accepts the words inf and nan.
    if (end == text || (end && *end != '\0') || !std::isfinite(v)) return false;
    *out = static_cast<float>(v);
    return true;
}

}  // namespace

// A positive rate from the file wins. Otherwise 200 particles with a life of 2 give 100 per
// second, and a life of 0 gives no emission rather than a division by zero.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate > 0) return emissionRate;
    return life > 0 ? float(maxParticles) / life : 0.0f;
}

std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, std::string* error) {
    // The reason is dropped when error is null; on success *error is left as it was.
    auto fail = [&](std::string why) -> std::optional<ParticleConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict> at the top");

    ParticleConfig c;
    bool sawMax = false;
    const auto& keys = numericKeys();
    // Keys and values are siblings in one flat list, so the loop steps from key to key. Two keys
    // in a row, or a key at the end, mean that a value is missing. A repeated key is applied
    // again, so the last one wins.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        std::string_view name = key.child_value();
        pugi::xml_node value = key.next_sibling();
        if (!value || std::string_view(value.name()) == "key")
            return fail("key '" + std::string(name) + "' has no value");
        // The two texture keys hold text that readNumber() would refuse, so they are handled
        // before the table lookup.
        if (name == "textureFileName") {
            c.textureFile = value.child_value();
            continue;
        }
        if (name == "textureImageData") {
            // Only the presence of image data is noted; the data itself is not kept.
            c.hasEmbeddedImage = value.child_value()[0] != '\0';
            continue;
        }
        auto it = keys.find(name);
        if (it == keys.end()) continue;  // other editors' keys (configName, yCoordFlipped, ...)
        float v = 0;
        if (!readNumber(value, &v)) return fail("key '" + std::string(name) + "' is not a number");
        it->second(c, v);
        sawMax = sawMax || name == "maxParticles";
    }
    // The default of 0 would fail the next test anyway; this one gives an absent key its own
    // reason.
    if (!sawMax) return fail("no maxParticles");
    if (c.maxParticles <= 0) return fail("maxParticles must be positive");
    if (c.maxParticles > ParticleConfig::kMaxParticlesCap) {
        log("Particle description asks for %d particles; keeping %d", c.maxParticles,
            ParticleConfig::kMaxParticlesCap);
        // This also lowers a derived rate: 50000 particles with a life of 2 and no emissionRate
        // give 20000 / 2 = 10000 per second, not 25000.
        c.maxParticles = ParticleConfig::kMaxParticlesCap;
    }
    if (c.life < 0) c.life = 0;
    return c;
}

}  // namespace eng
