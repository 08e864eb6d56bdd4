#include "tools/assetgen/sound_music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/sound_analysis.h"

namespace assetgen {
namespace {

struct Expect {
    const char* path;
    Song (*song)();
    double minSec, maxSec;
};

// Loops of 30 to 90 s; the win and loss tunes and the start tune, which also plays once over the
// battle when power mode starts, are shorter but loop just as cleanly.
const Expect kTracks[] = {
    {"music/home.mp3", homeSong, 30, 90},           {"music/start.mp3", startSong, 20, 40},
    {"music/scene_city.mp3", citySong, 30, 90},     {"music/scene_war.mp3", warSong, 30, 90},
    {"music/scene_senlin.mp3", forestSong, 30, 90}, {"music/boss2.mp3", bossSong, 30, 90},
    {"music/gameWin.mp3", winSong, 12, 40},         {"music/gameLoss.mp3", lossSong, 12, 40},
};

const std::map<std::string, Audio>& rendered() {
    static const std::map<std::string, Audio> all = [] {
        std::vector<SoundDef> defs = musicDefs();
        std::vector<Audio> audio(defs.size());
        parallelFor(defs.size(), 0, [&](size_t i) { audio[i] = defs[i].render(); });
        std::map<std::string, Audio> m;
        for (size_t i = 0; i < defs.size(); ++i) m[defs[i].path] = std::move(audio[i]);
        return m;
    }();
    return all;
}

std::vector<float> slice(const std::vector<float>& s, size_t from, size_t n) {
    return std::vector<float>(s.begin() + long(from), s.begin() + long(from + n));
}

TEST(SoundMusic, TheEightTracksAreDefinedOnceEach) {
    std::vector<SoundDef> defs = musicDefs();
    EXPECT_EQ(defs.size(), std::size(kTracks));
    for (const Expect& e : kTracks) EXPECT_EQ(rendered().count(e.path), 1u) << e.path;
    for (const SoundDef& d : defs) {
        EXPECT_GE(d.kbps, 96) << d.path;
        EXPECT_LE(d.kbps, 128) << d.path;
    }
}

TEST(SoundMusic, TracksAreWholeBarsOfStereoWithinTheirLength) {
    for (const Expect& e : kTracks) {
        SCOPED_TRACE(e.path);
        const Audio& a = rendered().at(e.path);
        ASSERT_TRUE(a.stereo());
        EXPECT_GE(a.seconds(), e.minSec);
        EXPECT_LE(a.seconds(), e.maxSec);
        Song s = e.song();
        EXPECT_EQ(s.steps % 16, 0);
        EXPECT_EQ(a.frames(), framesFor(s.steps * stepSeconds(s)));
        EXPECT_LE(peakOf(a), 0.8f);  // room for the effects on top
        EXPECT_GT(rmsOf(a), 0.06);
        EXPECT_NE(a.left, a.right);  // panned parts and echoes
    }
}

TEST(SoundMusic, LoopPointIsSeamless) {
    for (const Expect& e : kTracks) {
        SCOPED_TRACE(e.path);
        const Audio& a = rendered().at(e.path);
        // The jump from the last frame to the first is no bigger than steps within the track.
        EXPECT_LE(seamStep(a), stepQuantile(a, 0.999));
        // And the sound does not thin out or stop around the seam.
        std::vector<float> m = mixDown(a);
        size_t w = framesFor(0.25);
        double end = envelope(slice(m, m.size() - w, w), w)[0], start = envelope(slice(m, 0, w), w)[0];
        double whole = rmsOf(a);
        EXPECT_GT(end, 0.25 * whole);
        EXPECT_GT(start, 0.25 * whole);
    }
}

TEST(SoundMusic, EveryTrackHasBassMelodyAndMovement) {
    for (const Expect& e : kTracks) {
        SCOPED_TRACE(e.path);
        std::vector<float> m = mixDown(rendered().at(e.path));
        EXPECT_GT(bandShare(m, 30, 250), 0.15);    // bass and kick
        EXPECT_GT(bandShare(m, 250, 4000), 0.08);  // chords and tune
        // Loudness rises and falls with the beat rather than droning.
        std::vector<double> env = envelope(m, framesFor(0.02));
        double lo = 1e9, hi = 0;
        for (double v : env) lo = std::min(lo, v), hi = std::max(hi, v);
        EXPECT_GT(hi, 2 * lo);
    }
}

TEST(SoundMusic, MoodsDifferInTempoAndBrightness) {
    EXPECT_GT(bossSong().bpm, citySong().bpm);
    EXPECT_GT(startSong().bpm, homeSong().bpm);
    EXPECT_LT(lossSong().bpm, winSong().bpm);
    auto bright = [](const char* path) { return spectralCentroid(mixDown(rendered().at(path))); };
    EXPECT_LT(bright("music/gameLoss.mp3"), bright("music/gameWin.mp3"));
    EXPECT_LT(bright("music/scene_senlin.mp3"), bright("music/scene_war.mp3"));
}

TEST(SoundMusic, RendersTheSameEveryTime) {
    Audio again = renderSong(lossSong());
    EXPECT_EQ(again.left, rendered().at("music/gameLoss.mp3").left);
    EXPECT_EQ(again.right, rendered().at("music/gameLoss.mp3").right);
}

}  // namespace
}  // namespace assetgen
