/*
 * Tests the shared audio engine twice: with the silent backend, which records what would have
 * played, and with the real mixer on SDL's dummy driver. The silent tests compare the engine's
 * answers with that record for music, effects, muting and files that are missing or are not sound.
 * The device tests check decoding, pausing, channel use and the limit on copies of one effect. The
 * engine, the asset root, the log sink and the error counts are shared by the whole process, so
 * each fixture sets them up before starting the engine and puts its changes back afterwards.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

// The silent backend with the audio fixtures as asset root: what would have played is on record.
class AudioSilentTest : public ::testing::Test {
  protected:
    // The sink and the error counts are set before start(), so whatever the start reports is
    // caught as well. Muting outlives a restart of the engine, so it has to be cleared here
    // explicitly.
    void SetUp() override {
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/audio");
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        eng::AssetErrors::reset();
        audio_.setMusicMuted(false);
        audio_.setEffectsMuted(false);
        // In silent mode start() returns false although the engine can be used; with a device it
        // returns true.
        EXPECT_FALSE(audio_.start(eng::AudioMode::Silent));
        ASSERT_NE(audio_.silentRecord(), nullptr);
    }
    // The sink holds a pointer to this fixture and must be gone before the fixture is. Shutdown
    // comes first, so anything it logs still has somewhere to go.
    void TearDown() override {
        audio_.setMusicMuted(false);
        audio_.setEffectsMuted(false);
        audio_.shutdown();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
    }
    // Asks the engine each time instead of keeping a reference, because some tests start the
    // engine again. It may only be used while the silent backend runs.
    const eng::AudioRecord& rec() const { return *audio_.silentRecord(); }

    eng::AudioEngine& audio_ = eng::AudioEngine::shared();
    std::string savedRoot_;
    // Log lines caught since the last clear, used to check that a problem is reported exactly once
    // and names its file.
    std::vector<std::string> lines_;
};

TEST_F(AudioSilentTest, PlayMusicReplacesTheTrackAndLoops) {
    EXPECT_TRUE(audio_.playMusic("tone.mp3"));
    EXPECT_TRUE(audio_.playMusic("tone.ogg"));
    EXPECT_EQ(audio_.currentMusic(), "tone.ogg");
    // The engine and its backend each keep their own idea of the current track, and the two have
    // to agree.
    EXPECT_EQ(rec().currentMusic, "tone.ogg");
    EXPECT_TRUE(rec().musicLooping);
    EXPECT_TRUE(rec().musicPlaying);
    // Counts both tracks: the second one replaces the first but is a start of its own.
    EXPECT_EQ(rec().musicStarts, 2);
    EXPECT_TRUE(audio_.isMusicPlaying());
}

TEST_F(AudioSilentTest, StopKeepsTheMusicLoaded) {
    audio_.playMusic("tone.mp3");
    audio_.stopMusic();
    EXPECT_FALSE(audio_.isMusicPlaying());
    EXPECT_FALSE(rec().musicPlaying);
    // Stopping ends the playback but does not throw away the loaded data.
    EXPECT_EQ(rec().loadedMusic.count("tone.mp3"), 1u);
}

TEST_F(AudioSilentTest, PauseAndResume) {
    audio_.playMusic("tone.mp3");
    audio_.pauseMusic();
    EXPECT_TRUE(audio_.isMusicPaused());
    EXPECT_TRUE(rec().musicPaused);
    audio_.resumeMusic();
    EXPECT_FALSE(audio_.isMusicPaused());
    EXPECT_FALSE(rec().musicPaused);
    // Resuming clears the pause and leaves the same track playing.
    EXPECT_TRUE(rec().musicPlaying);
}

TEST_F(AudioSilentTest, ResumeWithNothingPausedDoesNothing) {
    audio_.resumeMusic();
    EXPECT_FALSE(audio_.isMusicPlaying());
    EXPECT_FALSE(rec().musicPlaying);
    audio_.playMusic("tone.mp3");
    audio_.stopMusic();
    audio_.pauseMusic();  // nothing playing: nothing to pause
    EXPECT_FALSE(audio_.isMusicPaused());
    // The track is stopped, not paused, so resuming must not bring it back to life.
    audio_.resumeMusic();
    EXPECT_FALSE(rec().musicPlaying);
}

TEST_F(AudioSilentTest, NewTrackClearsAPause) {
    audio_.playMusic("tone.mp3");
    audio_.pauseMusic();
    // A pause belongs to the track it was made on. If it were carried over, the new track would
    // count as playing but stay silent.
    audio_.playMusic("tone.wav");
    EXPECT_FALSE(audio_.isMusicPaused());
    EXPECT_FALSE(rec().musicPaused);
}

TEST_F(AudioSilentTest, PreloadLoadsWithoutPlaying) {
    EXPECT_TRUE(audio_.preloadMusic("tone.mp3"));
    EXPECT_TRUE(audio_.preloadEffect("tone.wav"));
    EXPECT_EQ(rec().loadedMusic.count("tone.mp3"), 1u);
    EXPECT_EQ(rec().loadedEffects.count("tone.wav"), 1u);
    EXPECT_FALSE(rec().musicPlaying);
    // Loading an effect ahead of time must not count as a play.
    EXPECT_EQ(rec().totalEffectPlays(), 0);
    audio_.unloadEffect("tone.wav");
    EXPECT_EQ(rec().loadedEffects.count("tone.wav"), 0u);
}

TEST_F(AudioSilentTest, EffectsAreCountedByName) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(audio_.playEffect("tone.wav"));
    EXPECT_TRUE(audio_.playEffect("tone.ogg"));
    EXPECT_EQ(rec().effectPlayCount("tone.wav"), 3);
    EXPECT_EQ(rec().effectPlayCount("tone.ogg"), 1);
    // A file never played as an effect counts 0.
    EXPECT_EQ(rec().effectPlayCount("tone.mp3"), 0);
}

// A pause applies to the effects sounding at that moment. One started afterwards plays and is
// counted, although the record still says paused.
TEST_F(AudioSilentTest, PausedEffectsDoNotBlockNewOnes) {
    audio_.playEffect("tone.wav");
    audio_.pauseAllEffects();
    EXPECT_TRUE(rec().effectsPaused);
    EXPECT_TRUE(audio_.playEffect("tone.wav"));
    EXPECT_EQ(rec().effectPlayCount("tone.wav"), 2);
    audio_.resumeAllEffects();
    EXPECT_FALSE(rec().effectsPaused);
    audio_.stopAllEffects();
    EXPECT_EQ(rec().stopAllEffectsCalls, 1);
}

TEST_F(AudioSilentTest, MuteSwitches) {
    audio_.playMusic("tone.mp3");
    // Muted music goes on at volume 0, so it can come back without a new start.
    audio_.setMusicMuted(true);
    EXPECT_EQ(rec().musicVolume, 0.0f);
    EXPECT_TRUE(audio_.isMusicPlaying()) << "muted music keeps its place";
    audio_.setMusicMuted(false);
    EXPECT_EQ(rec().musicVolume, 1.0f);

    audio_.setEffectsMuted(true);
    // A false return tells the caller that nothing was played; unmuting later does not make up for
    // it.
    EXPECT_FALSE(audio_.playEffect("tone.wav"));
    EXPECT_EQ(rec().effectPlayCount("tone.wav"), 0) << "muted effects are dropped, not queued";
    audio_.setEffectsMuted(false);
    EXPECT_TRUE(audio_.playEffect("tone.wav"));
    EXPECT_EQ(rec().effectPlayCount("tone.wav"), 1);
}

TEST_F(AudioSilentTest, MuteSurvivesARestart) {
    audio_.setMusicMuted(true);
    // Starts again over a running engine. The new backend has to be given the kept mute state, or
    // the music would come back at full volume.
    audio_.start(eng::AudioMode::Silent);
    EXPECT_TRUE(audio_.musicMuted());
    EXPECT_EQ(rec().musicVolume, 0.0f);
}

TEST_F(AudioSilentTest, MissingFilesAreReportedOnceAndNothingPlays) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        bool (*call)(eng::AudioEngine&);
    };
    // Each row uses a file name of its own. A missing file is reported once, so a name shared
    // between rows would leave the later row without the report it expects.
    const Case table[] = {
        {"playMusic", [](eng::AudioEngine& a) { return a.playMusic("music/none.mp3"); }},
        {"preloadMusic", [](eng::AudioEngine& a) { return a.preloadMusic("music/none2.mp3"); }},
        {"playEffect", [](eng::AudioEngine& a) { return a.playEffect("wav/none.mp3"); }},
        {"preloadEffect", [](eng::AudioEngine& a) { return a.preloadEffect("wav/none2.mp3"); }},
    };
    // Running total over the rows, since the error count is only reset in SetUp().
    int errors = 0;
    for (const auto& c : table) {
        lines_.clear();
        EXPECT_FALSE(c.call(audio_)) << c.what;
        EXPECT_EQ(eng::AssetErrors::count(), ++errors) << c.what;
        ASSERT_EQ(lines_.size(), 1u) << c.what;
        // All four names contain "none", so this shows that the report names the file.
        EXPECT_NE(lines_[0].find("none"), std::string::npos) << lines_[0];
        // The same missing file again: no second report.
        EXPECT_FALSE(c.call(audio_)) << c.what;
        EXPECT_EQ(eng::AssetErrors::count(), errors) << c.what;
    }
    EXPECT_FALSE(rec().musicPlaying);
    EXPECT_EQ(rec().totalEffectPlays(), 0);
    // A failed play must not leave its name behind as the current track.
    EXPECT_TRUE(audio_.currentMusic().empty());
}

TEST_F(AudioSilentTest, MissingTrackLeavesTheCurrentOnePlaying) {
    audio_.playMusic("tone.mp3");
    // The file has to be found missing before the running track is touched.
    EXPECT_FALSE(audio_.playMusic("music/none.mp3"));
    EXPECT_EQ(audio_.currentMusic(), "tone.mp3");
    EXPECT_TRUE(rec().musicPlaying);
}

// Reads a whole fixture file as raw bytes. A file that cannot be opened gives an empty string, not
// an error.
std::string fixture(const char* name) {
    std::ifstream in(std::string(IRONHAIL_FIXTURES "/audio/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Without a device nothing decodes sound, so the silent backend reads the head of each file once:
// what the device would refuse is refused and counted as malformed, once per file, as with a device.
TEST_F(AudioSilentTest, FilesThatAreNotSoundAreRefusedAndCountedOnce) {
    // The good files also serve as raw material: several of the bad ones are made by cutting or
    // patching their bytes.
    const std::string mp3 = fixture("tone.mp3"), ogg = fixture("tone.ogg"), wav = fixture("tone.wav");
    // Catches a fixture that was not read, and makes sure that the 104 bytes cut from it below
    // leave out part of the real file.
    ASSERT_GT(mp3.size(), 300u);
    // An ID3v2 tag of 20 bytes (sizes are 7 bits a byte) before the first frame.
    const std::string id3 = std::string("ID3\x03\0\0\0\0\0\x14", 10) + std::string(20, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool plays;
    };
    // The refused files fail at different depths: plain text, nothing at all, a real beginning
    // that turns to junk, a proper tag with words behind it. In the Ogg case the page header is
    // kept, and the codec name in the first packet, from byte 28 on, is replaced. Strings with an
    // explicit length keep their zero bytes, which would otherwise end them.
    const std::vector<Case> table = {
        {"tone.mp3", mp3, true},
        {"tone.ogg", ogg, true},
        {"tone.wav", wav, true},
        {"tagged.mp3", id3 + mp3, true},
        {"text.mp3", fixture("garbage.mp3"), false},
        {"empty.mp3", "", false},
        {"frames_then_junk.mp3", mp3.substr(0, 104) + std::string(400, 'x'), false},
        {"tag_then_text.mp3", id3 + "this is no frame at all, only words", false},
        {"riff_not_wave.wav", "RIFF\x10\0\0\0AVI LIST\0\0\0\0", false},
        {"wave_without_format.wav", std::string("RIFF\x14\0\0\0WAVEdata\x04\0\0\0\0\0\0\0", 24), false},
        {"ogg_of_video.ogg", ogg.substr(0, 28) + "\x80theora" + ogg.substr(36), false},
    };
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Each stream is a temporary that closes at the end of its round, so the files are complete
    // before the engine reads them.
    for (const Case& c : table) std::ofstream(dir.file(c.name), std::ios::binary) << c.bytes;
    // TearDown() puts back the root saved in SetUp(), so the test may change it freely.
    eng::FileUtils::shared().setAssetRoot(dir.path());
    ASSERT_FALSE(audio_.start(eng::AudioMode::Silent));  // a fresh backend for these names

    int bad = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        EXPECT_EQ(audio_.playMusic(c.name), c.plays);
        // Grows by one for each refused file. With three refused so far, malformed() and count()
        // must both be 3.
        bad += c.plays ? 0 : 1;
        EXPECT_EQ(eng::AssetErrors::malformed(), bad);
        EXPECT_EQ(eng::AssetErrors::count(), bad);  // none of them is missing
        if (!c.plays) {
            ASSERT_EQ(lines_.size(), 1u);
            EXPECT_NE(lines_[0].find(c.name), std::string::npos) << lines_[0];
            // A refused file does not become the current track.
            EXPECT_NE(audio_.currentMusic(), c.name);
        }
        // Asked again, as music or as an effect: the same answer and no second count.
        EXPECT_EQ(audio_.preloadMusic(c.name), c.plays);
        EXPECT_EQ(audio_.playMusic(c.name), c.plays);
        EXPECT_EQ(audio_.playEffect(c.name), c.plays);
        EXPECT_EQ(eng::AssetErrors::malformed(), bad);
        // The one playEffect() above counts for a good file; for a refused one nothing is
        // recorded.
        EXPECT_EQ(rec().effectPlayCount(c.name), c.plays ? 1 : 0);
    }
}

// The real mixer on SDL's dummy driver: decoding of each format and the device-side state.
class AudioDeviceTest : public ::testing::Test {
  protected:
    // The driver variable must be set before start(), because SDL reads it when it opens the audio
    // device.
    void SetUp() override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, since the pointer from getenv() may no longer be valid after setenv().
        if (old) oldDriver_ = old;
        // Tells a variable that was not set from one set to an empty text, so TearDown() can
        // restore either state.
        hadDriver_ = old != nullptr;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_FIXTURES "/audio");
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        eng::AssetErrors::reset();
        ASSERT_TRUE(audio_.start(eng::AudioMode::Device)) << "the dummy audio driver did not open";
        ASSERT_NE(audio_.device(), nullptr);
    }
    void TearDown() override {
        audio_.shutdown();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
        // The environment belongs to the whole process, so a variable that was not there before is
        // removed, not left empty.
        if (hadDriver_)
            ::setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    // Lets the device play past the moment in which plays count as one (it plays in real time).
    void nextMoment() {
        // Waits on the device's own sample counter instead of a clock. 44100 * 2 * 45 / 1000 is
        // 3969 samples, or 45 ms of two channels at 44100 Hz. The loop only ends if the device
        // keeps mixing, so it needs a started device.
        auto* device = audio_.device();
        long long until = device->mixPeak().samples + 44100 * 2 * 45 / 1000;
        while (device->mixPeak().samples < until) std::this_thread::yield();
    }
    eng::AudioEngine& audio_ = eng::AudioEngine::shared();
    std::string savedRoot_, oldDriver_;
    bool hadDriver_ = false;
    std::vector<std::string> lines_;
};

TEST_F(AudioDeviceTest, DecodesEachFormatAsMusicAndEffect) {
    // Each playMusic() replaces the track before it, so the streaming check is about the format
    // just started.
    for (const char* name : {"tone.mp3", "tone.ogg", "tone.wav"}) {
        EXPECT_TRUE(audio_.playMusic(name)) << name;
        EXPECT_TRUE(audio_.device()->musicStreaming()) << name;
        EXPECT_TRUE(audio_.playEffect(name)) << name;
    }
    EXPECT_EQ(eng::AssetErrors::count(), 0);
    // Only the silent backend keeps a record; with a device there is none.
    EXPECT_EQ(audio_.silentRecord(), nullptr);
}

TEST_F(AudioDeviceTest, StopPauseResumeReachTheMixer) {
    ASSERT_TRUE(audio_.playMusic("tone.ogg"));
    audio_.pauseMusic();
    EXPECT_TRUE(audio_.isMusicPaused());
    // Paused music still counts as playing, so "playing" here means started and not stopped.
    EXPECT_TRUE(audio_.isMusicPlaying());
    audio_.resumeMusic();
    EXPECT_TRUE(audio_.device()->musicStreaming());
    audio_.stopMusic();
    EXPECT_FALSE(audio_.device()->musicStreaming());
    EXPECT_FALSE(audio_.isMusicPlaying());
    // Its data stayed loaded: playing it again needs no new load and works.
    EXPECT_TRUE(audio_.playMusic("tone.ogg"));
}

TEST_F(AudioDeviceTest, OverlappingEffectsGetTheirOwnChannels) {
    // Forty different effects (copies of one file under forty names), each paused right after it
    // starts so none can end before the count; every new one still plays while the earlier ones are
    // paused, and more than the initial channels are needed.
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // The names have to differ, because copies of one effect are limited in number and forty plays
    // of a single name would not stay forty.
    for (int i = 0; i < 40; ++i)
        std::filesystem::copy_file(IRONHAIL_FIXTURES "/audio/tone.wav",
                                   dir.file("tone" + std::to_string(i) + ".wav"));
    eng::FileUtils::shared().setAssetRoot(dir.path());
    for (int i = 0; i < 40; ++i) {
        nextMoment();
        ASSERT_TRUE(audio_.playEffect("tone" + std::to_string(i) + ".wav")) << i;
        // Has to be repeated in each round: an earlier pause does not hold effects that start
        // after it.
        audio_.pauseAllEffects();
    }
    EXPECT_EQ(audio_.device()->effectsPlaying(), 40);
    audio_.resumeAllEffects();
    audio_.stopAllEffects();
    EXPECT_EQ(audio_.device()->effectsPlaying(), 0);
}

// Plays of one effect in the same moment are one sound; spread out, at most three copies play.
TEST_F(AudioDeviceTest, OneEffectSoundsAtMostThreeTimesAtOnceTheOldestMakingWay) {
    // All five calls return true although only one copy sounds: a play merged into another still
    // counts as a success.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(audio_.playEffect("tone.wav")) << i;
    // Pausing freezes the copy, so it cannot run out before it is counted.
    audio_.pauseAllEffects();
    EXPECT_EQ(audio_.device()->instancesOf("tone.wav"), 1);
    // Six plays, each in a moment of its own, on top of the one before would make seven copies.
    // The limit holds them at kMaxInstances, and the calls still succeed.
    for (int i = 0; i < 6; ++i) {
        nextMoment();
        ASSERT_TRUE(audio_.playEffect("tone.wav")) << i;
        audio_.pauseAllEffects();
    }
    EXPECT_EQ(audio_.device()->instancesOf("tone.wav"), eng::MixerAudioBackend::kMaxInstances);
    nextMoment();
    EXPECT_TRUE(audio_.playEffect("tone.ogg"));
    EXPECT_EQ(audio_.device()->instancesOf("tone.ogg"), 1) << "other effects are not held back";
    audio_.stopAllEffects();
}

TEST_F(AudioDeviceTest, UnloadStopsAndFreesTheEffect) {
    ASSERT_TRUE(audio_.preloadEffect("tone.wav"));
    ASSERT_TRUE(audio_.playEffect("tone.wav"));
    // The effect may be sounding at this moment, so it has to be stopped before its data is freed.
    audio_.unloadEffect("tone.wav");
    EXPECT_EQ(audio_.device()->effectsPlaying(), 0);
    EXPECT_TRUE(audio_.playEffect("tone.wav")) << "an unloaded effect loads again on demand";
}

TEST_F(AudioDeviceTest, UndecodableFileIsReportedNotPlayed) {
    // Asked for once as music and once as an effect, the same bad file is still counted only once.
    EXPECT_FALSE(audio_.playMusic("garbage.mp3"));
    EXPECT_FALSE(audio_.playEffect("garbage.mp3"));
    EXPECT_EQ(eng::AssetErrors::count(), 1);
    EXPECT_FALSE(audio_.isMusicPlaying());
    // The line after this one reads the last entry, which is only allowed when there is one.
    ASSERT_FALSE(lines_.empty());
    EXPECT_NE(lines_.back().find("garbage.mp3"), std::string::npos);
}

}  // namespace
