/*
 * Checks what the particle config parser makes of fixture plists and of inline text, and how
 * creating a particle system copes with bad files. The parser gives back an optional config and an
 * error text, while creation turns a failure into null, one log line and one counted error. The
 * fixture base points the asset root at the test files and resets the shared error count, which is
 * why exact counts can be expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/particle/particle_config.h"
#include "engine/particle/particle_system.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/particle/particle_test_support.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

class ParticleConfigFiles : public test::ParticleAssetsTest {
  protected:
    // A parse failure is reported here without stopping the test; the caller then gets a default
    // config, so its own checks run on a real object instead of an empty optional.
    ParticleConfig load(const std::string& name) {
        std::string error;
        auto c = parseParticleConfig(FileUtils::shared().readFile(name), &error);
        EXPECT_TRUE(c.has_value()) << name << ": " << error;
        return c.value_or(ParticleConfig{});
    }
};

TEST_F(ParticleConfigFiles, ReadsTheGravityModeKeys) {
    ParticleConfig c = load("explosion.plist");
    EXPECT_EQ(c.maxParticles, 200);
    EXPECT_FLOAT_EQ(c.duration, 0.1f);
    // Cap over lifetime would give 200 / 0.5 = 400, so 1200 has to be the rate written in the
    // file.
    EXPECT_FLOAT_EQ(c.effectiveEmissionRate(), 1200.0f);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.angleVar, 180.0f);
    EXPECT_FLOAT_EQ(c.speed, 160.0f);
    EXPECT_FLOAT_EQ(c.speedVar, 80.0f);
    EXPECT_FLOAT_EQ(c.startSize, 24.0f);
    EXPECT_FLOAT_EQ(c.endSize, 8.0f);
    EXPECT_EQ(c.sourcePosition, (Vec2{160, 240}));
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.0f);
    EXPECT_EQ(blendFromGL(c.blendSource, c.blendDestination), Blend::Additive);
    EXPECT_EQ(c.textureFile, "square.png");
    EXPECT_FALSE(c.radiusMode);
}

TEST_F(ParticleConfigFiles, DerivesTheRateAndReadsRadiusMode) {
    ParticleConfig steady = load("steady.plist");
    EXPECT_FLOAT_EQ(steady.emissionRate, 0.0f);  // absent
    // Without a rate of its own the config derives one that keeps the cap filled: 30 particles
    // with 1 s lives give 30 per second.
    EXPECT_FLOAT_EQ(steady.effectiveEmissionRate(), 30.0f);
    // A duration of -1 means the system emits until it is stopped.
    EXPECT_FLOAT_EQ(steady.duration, -1.0f);
    EXPECT_FLOAT_EQ(steady.endSize, -1.0f);
    ParticleConfig orbit = load("orbit.plist");
    EXPECT_TRUE(orbit.radiusMode);
    EXPECT_FLOAT_EQ(orbit.maxRadius, 100.0f);
    EXPECT_FLOAT_EQ(orbit.minRadius, 20.0f);
    EXPECT_FLOAT_EQ(orbit.rotatePerSecond, 90.0f);
}

TEST(ParticleConfig, CapsAbsurdCountsAndRejectsBrokenText) {
    test::LogCapture logs;
    std::string error;
    auto huge = parseParticleConfig(
        "<plist><dict><key>maxParticles</key><integer>99999999</integer></dict></plist>", &error);
    ASSERT_TRUE(huge.has_value());
    // Too large a count is lowered to the cap and the config is still accepted; only a count that
    // is not positive is an error.
    EXPECT_EQ(huge->maxParticles, ParticleConfig::kMaxParticlesCap);
    struct Bad {
        const char* xml;
        const char* reason;
    };
    // Each row breaks at a different point: no XML, the wrong element inside plist, a zero count,
    // a key with nothing after it, and "nan", which common number parsers accept and which
    // therefore needs a refusal of its own.
    for (Bad b :
         {Bad{"", "not XML"}, Bad{"<plist><array/></plist>", "no <plist><dict>"},
          Bad{"<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>", "positive"},
          Bad{"<plist><dict><key>maxParticles</key></dict></plist>", "has no value"},
          Bad{"<plist><dict><key>maxParticles</key><real>nan</real></dict></plist>", "not a number"}}) {
        // Emptied so that the reason found below comes from this row and not from the one before.
        error.clear();
        EXPECT_FALSE(parseParticleConfig(b.xml, &error).has_value()) << b.xml;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.xml << " -> " << error;
    }
}

class ParticleFiles : public test::ParticleAssetsTest {};

TEST_F(ParticleFiles, MalformedOrMissingFilesGiveNullWithALogLineAndAnError) {
    for (const char* name : {"malformed.plist", "no_max.plist", "bad_number.plist", "absent.plist"}) {
        // Starting from zero in each pass ties the count of 1 to this one file.
        AssetErrors::reset();
        test::LogCapture logs;
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << name;
        EXPECT_EQ(AssetErrors::count(), 1) << name;
        EXPECT_EQ(logs.countContaining(name), 1) << name;
    }
}

TEST_F(ParticleFiles, MissingTextureStillDrawsAPlainDotAndCountsTheError) {
    test::LogCapture logs;
    // Unlike a broken plist, a missing picture does not stop creation: the system gets a
    // substitute texture and the loss is counted once.
    ParticleSystem* s = ParticleSystem::create("missing_texture.plist");
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->texture(), nullptr);
    EXPECT_EQ(AssetErrors::count(), 1);
    ParticleSystem* good = ParticleSystem::create("explosion.plist");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->texture()->pixelWidth(), 16);  // the fixture's square, found next to the file
    EXPECT_EQ(good->blend(), Blend::Additive);
    // The start position comes from the source position in the plist, without any call to set it.
    EXPECT_EQ(good->position(), (Vec2{160, 240}));
    // Still the one error from the missing texture; the good system added none.
    EXPECT_EQ(AssetErrors::count(), 1);
}

}  // namespace
}  // namespace eng
