#include "tools/assetgen/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "tools/assetgen/sound_analysis.h"
#include "tools/assetgen/sound_family.h"

namespace assetgen {
namespace {

// What each effect must be like: how long it is heard, and where its energy sits.
struct Expect {
    const char* path;
    double minSec, maxSec;
    double maxLowShare;  // share below 300 Hz at most
    double minLowShare;  // and at least
    double minCentroid, maxCentroid;
};

// Quieter than this (about -50 dB) counts as over.
constexpr float kAudible = 0.003f;

const Expect kEffects[] = {
    // The click and the ticks must be done long before the next press or tick.
    {"wav/click.mp3", 0.01, 0.06, 0.1, 0.0, 1500, 6000},
    {"wav/lottery_circling.mp3", 0.01, 0.12, 0.2, 0.0, 400, 1500},  // restarted every 0.166 s
    {"wav/ball1.mp3", 0.03, 0.1, 0.2, 0.0, 900, 5000},              // fired every 0.07 s in power mode
    {"wav/getAward.mp3", 0.08, 0.25, 0.1, 0.0, 900, 4000},          // many coins a second
    {"wav/rocket.mp3", 0.3, 1.0, 0.7, 0.1, 600, 4000},
    {"wav/laser.mp3", 0.5, 1.2, 0.3, 0.0, 400, 4000},
    {"wav/expl_medium.mp3", 0.5, 1.5, 1.0, 0.5, 0, 800},  // a deep boom
    {"wav/destroy.mp3", 0.5, 1.5, 0.6, 0.1, 900, 5000},   // crunch and debris, brighter than the boom
    {"wav/warning.mp3", 0.8, 1.45, 0.3, 0.0, 400, 2500},  // repeats every 1.5 s: never overlaps itself
    {"wav/up.mp3", 0.3, 1.0, 0.1, 0.0, 800, 4000},
    {"wav/machine_jia.mp3", 0.4, 1.0, 0.7, 0.2, 200, 1500},
    {"wav/lottery_win.mp3", 0.8, 2.5, 0.2, 0.0, 900, 5000},
};

const std::map<std::string, Audio>& rendered() {
    static const std::map<std::string, Audio> all = [] {
        std::map<std::string, Audio> m;
        for (const SoundDef& d : effectDefs()) m[d.path] = d.render();
        return m;
    }();
    return all;
}

TEST(SoundEffects, TheTwelveEffectsAreDefinedOnceEach) {
    std::vector<SoundDef> defs = effectDefs();
    EXPECT_EQ(defs.size(), std::size(kEffects));
    for (const Expect& e : kEffects) EXPECT_EQ(rendered().count(e.path), 1u) << e.path;
    for (const SoundDef& d : defs) {
        EXPECT_GE(d.kbps, 64) << d.path;
        EXPECT_LE(d.kbps, 96) << d.path;
    }
}

TEST(SoundEffects, LengthLevelAndToneFitTheirUse) {
    for (const Expect& e : kEffects) {
        SCOPED_TRACE(e.path);
        const Audio& a = rendered().at(e.path);
        ASSERT_FALSE(a.stereo());
        double heard = double(audibleLength(a.left, kAudible)) / kSampleRate;
        EXPECT_GE(heard, e.minSec);
        EXPECT_LE(heard, e.maxSec);
        EXPECT_LE(a.seconds(), e.maxSec + 0.2);  // no long silent tail either
        // Loud enough to hear over the music, with headroom for several at once.
        EXPECT_GE(peakOf(a), 0.45f);
        EXPECT_LE(peakOf(a), 0.9f);
        EXPECT_GT(rmsOf(a), 0.03);
        double low = bandShare(a.left, 0, 300), centroid = spectralCentroid(a.left);
        EXPECT_LE(low, e.maxLowShare);
        EXPECT_GE(low, e.minLowShare);
        EXPECT_GE(centroid, e.minCentroid);
        EXPECT_LE(centroid, e.maxCentroid);
    }
}

TEST(SoundEffects, AttacksAreTightAndEndsClean) {
    for (const Expect& e : kEffects) {
        SCOPED_TRACE(e.path);
        const Audio& a = rendered().at(e.path);
        float peak = peakOf(a);
        // Within 10 ms the sound is well under way.
        EXPECT_LT(firstAbove(a.left, 0.1f * peak), framesFor(0.010));
        EXPECT_LT(std::fabs(a.left.front()), 0.05f);
        // It has died away by the end: no click when the effect stops.
        EXPECT_LT(std::fabs(a.left.back()), 0.002f);
        size_t tail = framesFor(0.003);
        for (size_t i = a.frames() - tail; i < a.frames(); ++i)
            ASSERT_LT(std::fabs(a.left[i]), 0.05f * peak) << i;
        double mean = 0;
        for (float s : a.left) mean += s;
        EXPECT_LT(std::fabs(mean / double(a.frames())), 0.02);  // no offset to thump the speaker
    }
}

// A few measures of each effect; two effects that measure alike would sound alike.
std::vector<double> features(const Audio& a) {
    std::vector<double> env = envelope(a.left, framesFor(0.01));
    size_t loudest = size_t(std::max_element(env.begin(), env.end()) - env.begin());
    double heard = double(audibleLength(a.left, kAudible)) / kSampleRate;
    return {std::log(heard), 2 * std::log(spectralCentroid(a.left)), 5 * bandShare(a.left, 0, 300),
            5 * bandShare(a.left, 3000, 22050), 4 * double(loudest) * 0.01 / heard};
}

TEST(SoundEffects, EachSoundsDifferentFromTheOthers) {
    std::vector<std::pair<std::string, std::vector<double>>> all;
    for (const Expect& e : kEffects) all.push_back({e.path, features(rendered().at(e.path))});
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            double d = 0;
            for (size_t k = 0; k < all[i].second.size(); ++k)
                d += std::pow(all[i].second[k] - all[j].second[k], 2);
            EXPECT_GT(std::sqrt(d), 0.5) << all[i].first << " vs " << all[j].first;
        }
}

TEST(SoundEffects, RenderTheSameEveryTime) {
    for (const SoundDef& d : effectDefs()) {
        Audio again = d.render();
        EXPECT_EQ(again.left, rendered().at(d.path).left) << d.path;
    }
}

TEST(SoundEffects, WarningIsTwoRisingWhoops) {
    const Audio& a = rendered().at("wav/warning.mp3");
    for (double start : {0.0, 0.6}) {
        double early = dominantHz(a.left, framesFor(start + 0.03), 4096);
        double late = dominantHz(a.left, framesFor(start + 0.33), 4096);
        EXPECT_GT(late, early * 1.5) << start;
    }
}

TEST(SoundEffects, CoinRisesBetweenItsTwoNotes) {
    const Audio& a = rendered().at("wav/getAward.mp3");
    EXPECT_NEAR(dominantHz(a.left, 0, 1024), 988, 60);
    EXPECT_NEAR(dominantHz(a.left, framesFor(0.06), 2048), 1319, 60);
}

}  // namespace
}  // namespace assetgen
