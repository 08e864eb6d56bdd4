#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/mixer_audio.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

// The real mixer on SDL's disk driver (written to a scratch file as fast as it can mix), with the
// game's own sounds.
class MixHeadroom : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", dir_.file("mix.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::setLogQuiet(true);
        ASSERT_TRUE(audio_.start(eng::AudioMode::Device)) << "the disk audio driver did not open";
        ASSERT_NE(audio_.device(), nullptr);
    }
    void TearDown() override {
        audio_.shutdown();
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }
    // Lets the mixer run on until it has sent this many more samples.
    void mixFor(long long samples) {
        const auto* dev = audio_.device();
        long long until = dev->mixPeak().samples + samples;
        while (dev->mixPeak().samples < until) std::this_thread::yield();
    }
    // The mixer opens one device and does not say its id; ids start at 2 (1 is the legacy device).
    static SDL_AudioDeviceID playingDevice() {
        for (SDL_AudioDeviceID id = 2; id < 32; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
        return 0;
    }
    eng::MixerAudioBackend* device() { return const_cast<eng::MixerAudioBackend*>(audio_.device()); }

    ih_test::TempDir dir_;
    eng::AudioEngine& audio_ = eng::AudioEngine::shared();
    std::string savedRoot_;
};

// The loudest moment of a fight: the music on, every explosion, shot and alarm of the game fired
// several times in the same instant. The mix stays below full scale, and the music alone is still
// well above silence.
TEST_F(MixHeadroom, ABusyFightMixesBelowFullScaleWithTheMusicStillAudible) {
    ASSERT_TRUE(audio_.playMusic("music/scene_city.mp3"));
    const char* effects[] = {"wav/destroy.mp3", "wav/expl_medium.mp3", "wav/ball1.mp3",      "wav/rocket.mp3",
                             "wav/laser.mp3",   "wav/warning.mp3",     "wav/machine_jia.mp3"};
    for (const char* e : effects) ASSERT_TRUE(audio_.preloadEffect(e)) << e;
    device()->resetMixPeak();
    for (int burst = 0; burst < 4; ++burst) {
        // One instant for the mixer too: it runs far faster than real time on the disk driver, and a
        // slow (sanitized) build would otherwise spread the burst over several of its moments.
        SDL_AudioDeviceID id = playingDevice();
        ASSERT_NE(id, 0u);
        SDL_LockAudioDevice(id);
        for (const char* e : effects)
            for (int i = 0; i < 6; ++i) audio_.playEffect(e);
        SDL_UnlockAudioDevice(id);
        mixFor(44100 / 4 * 2);  // a quarter of a second between bursts
    }
    mixFor(44100 * 2);
    eng::MixerAudioBackend::MixPeak fight = device()->mixPeak();
    EXPECT_GT(fight.samples, 44100 * 2);
    EXPECT_EQ(fight.fullScale, 0) << "samples at full scale: " << fight.fullScale;
    EXPECT_LT(fight.peak, 32767);
    EXPECT_GT(fight.peak, 8000) << "the fight is loud";

    audio_.stopAllEffects();
    mixFor(4096);
    device()->resetMixPeak();
    mixFor(44100 * 2);
    EXPECT_GT(device()->mixPeak().peak, 3000) << "the music alone is clearly audible";
}

}  // namespace
