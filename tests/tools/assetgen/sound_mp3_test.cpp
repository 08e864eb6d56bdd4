/*
 * Encodes short sine tones with encodeMp3() and checks the result in two ways. The SoundMp3 tests
 * decode the bytes again through the mixer and compare length, pitch and level, while the
 * SoundMp3Bytes tests look at the raw bytes and need no audio device.
 */
#include "tools/assetgen/sound_mp3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/assetgen/sound_mixer_decode.h"
#include "tools/assetgen/sound_analysis.h"
#include "tools/assetgen/sound_synth.h"

namespace assetgen {
namespace {

std::vector<float> tone(double hz, double seconds, float level) {
    Tone t;
    t.wave = Wave::Sine;
    t.freq = hz;
    t.gate = seconds;
    // Zero envelope times and full sustain keep the tone flat from its first frame, so its peak is
    // close to `level`.
    t.env = {0.0, 0.0, 1.0, 0.0};
    t.gain = level;
    return renderTone(t);
}

class SoundMp3 : public ::testing::Test {
  protected:
    testing::MixerDecoder mixer;
};

TEST_F(SoundMp3, MonoRoundTripKeepsLengthPitchAndLevel) {
    ASSERT_TRUE(mixer.ok()) << SDL_GetError();
    Audio in;
    in.left = tone(440, 1.0, 0.5f);
    std::vector<uint8_t> mp3 = encodeMp3(in, 80);
    ASSERT_FALSE(mp3.empty());
    // 80 kbit is 10,000 bytes, which leaves 2,000 for the tag and frame rounding.
    EXPECT_LT(mp3.size(), 12000u);  // about 80 kbit for one second
    Audio out;
    ASSERT_TRUE(mixer.decode(mp3, &out)) << Mix_GetError();
    // The info tag lets the decoder drop the encoder's delay and padding: not one frame more.
    EXPECT_EQ(out.frames(), in.frames());
    // A 440 Hz sine at level 0.5 passes 0.1 within about four frames, so leftover encoder delay
    // would break this limit.
    EXPECT_LT(firstAbove(out.left, 0.1f), 20u);
    EXPECT_NEAR(dominantHz(out.left, 8192, 16384), 440, 3);
    EXPECT_NEAR(peakOf(out), 0.5, 0.05);
    EXPECT_NEAR(rmsOf(out), rmsOf(in), 0.02);
    EXPECT_EQ(out.left, out.right);
}

TEST_F(SoundMp3, StereoKeepsTheSidesApart) {
    ASSERT_TRUE(mixer.ok()) << SDL_GetError();
    Audio in;
    in.left = tone(440, 0.5, 0.4f);
    // A different pitch on each side exposes swapped or blended channels.
    in.right = tone(660, 0.5, 0.4f);
    Audio out;
    ASSERT_TRUE(mixer.decode(encodeMp3(in, 112), &out));
    ASSERT_EQ(out.frames(), in.frames());
    EXPECT_NEAR(dominantHz(out.left, 4096, 8192), 440, 4);
    EXPECT_NEAR(dominantHz(out.right, 4096, 8192), 660, 4);
}

TEST_F(SoundMp3, OverloudInputIsLimitedNotWrapped) {
    ASSERT_TRUE(mixer.ok()) << SDL_GetError();
    Audio in;
    in.left = tone(220, 0.5, 3.0f);
    Audio out;
    ASSERT_TRUE(mixer.decode(encodeMp3(in, 96), &out));
    // Lossy coding can overshoot a limited peak, hence a bound above 1.0.
    EXPECT_LT(peakOf(out), 1.2f);
    EXPECT_NEAR(dominantHz(out.left, 4096, 8192), 220, 4);
}

TEST(SoundMp3Bytes, SameInputSameBytesWithInfoTagFirst) {
    Audio in;
    in.left = tone(300, 0.3, 0.6f);
    std::vector<uint8_t> a = encodeMp3(in, 96), b = encodeMp3(in, 96);
    ASSERT_GT(a.size(), 200u);
    EXPECT_EQ(a, b);
    // An MPEG-1 layer III frame header, then the tag inside that first frame.
    EXPECT_EQ(a[0], 0xFF);
    // The mask ignores the lowest bit, which only says whether a checksum follows, so 0xFA and
    // 0xFB both pass.
    EXPECT_EQ(a[1] & 0xFE, 0xFA);
    std::string head(a.begin(), a.begin() + 200);
    EXPECT_NE(head.find("Info"), std::string::npos);
    EXPECT_NE(head.find("LAME"), std::string::npos);
    EXPECT_NE(head.substr(0, 3), "ID3");
}

TEST(SoundMp3Bytes, RejectsWhatItCannotEncode) {
    EXPECT_TRUE(encodeMp3(Audio{}, 96).empty());
    Audio in;
    in.left = tone(300, 0.1, 0.5f);
    EXPECT_TRUE(encodeMp3(in, 7).empty());  // no such bitrate
}

}  // namespace
}  // namespace assetgen
