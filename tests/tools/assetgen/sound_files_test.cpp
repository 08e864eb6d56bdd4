/*
 * Generates the sound files into a scratch folder and checks that they are complete, decode to
 * what was rendered, and match the assets the build made. The suite setup does the slow work once:
 * it writes the files and also renders each definition to PCM for reference. The tests then read
 * both through static members, looking sounds up by the paths in kNames.
 */
#include "tools/assetgen/sound_family.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/tools/assetgen/sound_mixer_decode.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/sound_analysis.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Every sound the game asks for by name.
const char* const kNames[] = {
    "music/home.mp3",         "music/start.mp3",     "music/scene_city.mp3",     "music/scene_war.mp3",
    "music/scene_senlin.mp3", "music/boss2.mp3",     "music/gameWin.mp3",        "music/gameLoss.mp3",
    "wav/click.mp3",          "wav/ball1.mp3",       "wav/rocket.mp3",           "wav/laser.mp3",
    "wav/expl_medium.mp3",    "wav/destroy.mp3",     "wav/warning.mp3",          "wav/up.mp3",
    "wav/getAward.mp3",       "wav/machine_jia.mp3", "wav/lottery_circling.mp3", "wav/lottery_win.mp3",
};

// Searching backwards from position 0 can only match at the very start, which makes this a prefix
// test.
bool isMusic(const std::string& path) {
    return path.rfind("music/", 0) == 0;
}

// A file that cannot be opened gives an empty vector, not an error, so callers that need content
// must check the size.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(SoundCatalogue, TheGameCatalogueHoldsEverySound) {
    for (const char* n : kNames) EXPECT_TRUE(gameCatalogue().hasFile(n)) << n;
    Catalogue c;
    addSoundFiles(c);
    EXPECT_EQ(c.files.size(), std::size(kNames));
    // Sounds must go in as plain files and leave the other asset kinds untouched.
    EXPECT_TRUE(c.sheets.empty() && c.images.empty() && c.particles.empty());
}

// The sound files generated once into a scratch folder, with the PCM each was made from.
class SoundFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir_ = new fs::path(fs::temp_directory_path() / ("ironhail_sound_" + std::to_string(::getpid())));
        Catalogue c;
        addSoundFiles(c);
        GenOptions opt;
        opt.outDir = dir_->string();
        opt.threads = 0;
        generated_ = generate(c, opt);
        missing_ = new std::vector<std::string>(findMissing(c, opt.outDir));
        std::vector<SoundDef> defs = soundDefs();
        std::vector<Audio> rendered(defs.size());
        // Each task writes only its own slot. The map is filled afterwards on one thread, because
        // inserting into a std::map from several threads is a data race.
        parallelFor(defs.size(), 0, [&](size_t i) { rendered[i] = defs[i].render(); });
        pcm_ = new std::map<std::string, Audio>;
        for (size_t i = 0; i < defs.size(); ++i) (*pcm_)[defs[i].path] = std::move(rendered[i]);
    }
    static void TearDownTestSuite() {
        // With an error code, a failed cleanup does not throw.
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
        delete missing_;
        delete pcm_;
    }

    static fs::path* dir_;
    static bool generated_;
    static std::vector<std::string>* missing_;
    static std::map<std::string, Audio>* pcm_;
    // Unlike the static data, this is built afresh for each test, so the audio device opens and
    // closes around every one.
    testing::MixerDecoder mixer;
};

fs::path* SoundFiles::dir_ = nullptr;
bool SoundFiles::generated_ = false;
std::vector<std::string>* SoundFiles::missing_ = nullptr;
std::map<std::string, Audio>* SoundFiles::pcm_ = nullptr;

TEST_F(SoundFiles, EveryNameIsGenerated) {
    EXPECT_TRUE(generated_);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(missing_->empty()) << missing_->front();
    for (const char* n : kNames) {
        EXPECT_TRUE(fs::is_regular_file(*dir_ / n)) << n;
        EXPECT_EQ(pcm_->count(n), 1u) << n;
    }
    EXPECT_EQ(soundDefs().size(), std::size(kNames));
}

TEST_F(SoundFiles, DecodeThroughTheMixerToWhatWasRendered) {
    ASSERT_TRUE(mixer.ok()) << SDL_GetError();
    for (const char* n : kNames) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> bytes = readFile(*dir_ / n);
        ASSERT_GT(bytes.size(), 500u);
        Audio out;
        ASSERT_TRUE(mixer.decode(bytes, &out)) << Mix_GetError();
        if (isMusic(n)) {
            EXPECT_TRUE(mixer.loadsAsMusic(bytes));
        }
        const Audio& in = pcm_->at(n);
        // Gapless: exactly the rendered frames, with the attack where it was.
        EXPECT_EQ(out.frames(), in.frames());
        // The decoder always returns two channels while a rendered sound may be mono, so both are
        // mixed down before their attacks are compared.
        std::vector<float> a = mixDown(in), b = mixDown(out);
        float level = 0.1f * peakOf(in);
        // The attack may move by 2 ms, about 88 frames at 44.1 kHz.
        EXPECT_NEAR(double(firstAbove(b, level)), double(firstAbove(a, level)), double(framesFor(0.002)));
        // Not silent, not clipping, about as loud as rendered.
        EXPECT_GT(rmsOf(out), 0.03);
        EXPECT_NEAR(peakOf(out), peakOf(in), 0.15);
        EXPECT_LT(peakOf(out), 0.98f);
        // The fixed 0.005 keeps the tolerance workable for quiet sounds: an RMS of 0.2 allows
        // 0.025 either way.
        EXPECT_NEAR(rmsOf(out), rmsOf(in), 0.1 * rmsOf(in) + 0.005);
        if (isMusic(n)) {
            // The loop survives the encoder: no click where the decoded track wraps round.
            EXPECT_LE(seamStep(out), stepQuantile(out, 0.999)) << "seam " << seamStep(out);
        }
    }
}

TEST_F(SoundFiles, TheBuildGeneratedThemIntoTheTestAssets) {
    for (const char* n : kNames) {
        fs::path p = fs::path(IRONHAIL_TEST_ASSETS) / n;
        EXPECT_EQ(readFile(p), readFile(*dir_ / n)) << n;  // same bytes every run
    }
}

}  // namespace
}  // namespace assetgen
